#pragma once
// Ctrl-C and SIGTERM as the cancel button of a command's work. The command blocks the signals before any
// thread starts (BlockTerminationSignals), so only this watcher receives them; the work polls Requested()
// between blocks and ends as a cancelled operation does, removing what it had begun.
#include <atomic>

#include "platform/termination.h"

class CliInterruption {
 public:
  CliInterruption() : watcher_([this](int) { requested_.store(true); }) {}
  bool Requested() const { return requested_.load(); }

 private:
  std::atomic<bool> requested_{false};
  TerminationWatcher watcher_;
};
