#pragma once
#include <atomic>
#include <functional>
#include <thread>

// SIGINT and SIGTERM ask the program to end gracefully. Block them before any thread starts, so that
// every thread inherits the mask and only the watcher receives them.
void BlockTerminationSignals();

// Calls onSignal (on its own thread) with each SIGINT or SIGTERM until destroyed.
class TerminationWatcher {
 public:
  explicit TerminationWatcher(std::function<void(int)> onSignal);
  ~TerminationWatcher();
  TerminationWatcher(const TerminationWatcher&) = delete;
  TerminationWatcher& operator=(const TerminationWatcher&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
