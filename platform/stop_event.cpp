#include "platform/stop_event.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

StopEvent::StopEvent() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

StopEvent::~StopEvent() {
  if (fd_ >= 0) close(fd_);
}

void StopEvent::Raise() {
  raised_.store(true);
  const uint64_t one = 1;
  // A failed write leaves the counter raised already (it cannot overflow from one write); nothing to do.
  if (fd_ >= 0 && write(fd_, &one, sizeof one) < 0) return;
}
