/*
 * Wraps an eventfd counter as a signal: raising adds to it, waiting polls without consuming it.
 */
#include "platform/wake_signal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

WakeSignal::WakeSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal() {
  if (fd_ >= 0) close(fd_);
}

void WakeSignal::Raise() {
  const uint64_t one = 1;
  // Fails only when the counter is full, and then it is raised already.
  [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

bool WakeSignal::Wait(int milliseconds) {
  pollfd readable = {fd_, POLLIN, 0};
  while (poll(&readable, 1, milliseconds) < 0) {
  }
  return (readable.revents & POLLIN) != 0;
}

bool WakeSignal::Clear() {
  uint64_t count = 0;
  // Reading resets the whole count, so several raises clear at once; when nothing was raised the
  // non-blocking read fails.
  return read(fd_, &count, sizeof count) == sizeof count;
}
