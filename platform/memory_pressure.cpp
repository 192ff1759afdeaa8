#include "platform/memory_pressure.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr const char kTrigger[] = "some 150000 2000000";

}  // namespace

int ArmMemoryPressureTrigger(const std::string& pressureFile) {
  const int fd = open(pressureFile.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // A pressure file reads "some avg10=..."; anything else is not one, and arming it would mean nothing.
  char head[5] = {};
  const bool pressure = read(fd, head, sizeof head) == sizeof head && memcmp(head, "some ", 5) == 0;
  // The trigger text goes in whole, with its terminating zero, as the kernel expects.
  if (!pressure || write(fd, kTrigger, sizeof kTrigger) != static_cast<ssize_t>(sizeof kTrigger)) {
    close(fd);
    return -1;
  }
  return fd;
}

MemoryPressureWatcher::MemoryPressureWatcher(int trigger, std::function<void()> onPressure)
    : trigger_(trigger), onPressure_(std::move(onPressure)) {
  if (trigger_ >= 0) thread_ = std::thread([this] { Run(); });
}

MemoryPressureWatcher::~MemoryPressureWatcher() {
  stop_.Raise();
  if (thread_.joinable()) thread_.join();
  if (trigger_ >= 0) close(trigger_);
}

void MemoryPressureWatcher::Run() {
  pollfd wait[2] = {{trigger_, POLLPRI, 0}, {stop_.Fd(), POLLIN, 0}};
  for (;;) {
    const int ready = poll(wait, 2, -1);
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    if (wait[1].revents & POLLIN) return;
    // An error or hang-up means the trigger is gone (its group was removed): nothing more will come.
    if (wait[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
    if (wait[0].revents & POLLPRI) onPressure_();
  }
}
