#pragma once
#include <functional>
#include <thread>

#include "platform/wake_signal.h"

// SIGINT and SIGTERM ask the program to end gracefully. Block them before any thread starts, so that
// every thread inherits the mask and only the watcher receives them.
void BlockTerminationSignals();

// Calls onSignal (on its own thread) with each SIGINT or SIGTERM until destroyed. The signals must be
// blocked (BlockTerminationSignals) for the watcher to receive them.
class TerminationWatcher {
 public:
  explicit TerminationWatcher(std::function<void(int)> onSignal);
  ~TerminationWatcher();
  TerminationWatcher(const TerminationWatcher&) = delete;
  TerminationWatcher& operator=(const TerminationWatcher&) = delete;

 private:
  int signalFd_ = -1;
  WakeSignal stop_;  // raised by the destructor: wakes the thread to end
  std::thread thread_;
};
