/*
 * Swaps descriptor 2 for /dev/null and back, flushing stderr first each time so that buffered text
 * goes where it was meant. A saved_ of -1 means there is nothing to restore.
 */
#include "platform/silenced_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

SilencedStderr::SilencedStderr() {
  fflush(stderr);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ >= 0 && dup2(null, STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(null);
}

SilencedStderr::~SilencedStderr() {
  if (saved_ < 0) return;
  fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}
