#include "platform/termination.h"

#include <pthread.h>
#include <signal.h>

namespace {
sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}
}  // namespace

void BlockTerminationSignals() {
  const sigset_t set = TerminationSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationWatcher::TerminationWatcher(std::function<void(int)> onSignal) {
  thread_ = std::thread([this, onSignal = std::move(onSignal)] {
    const sigset_t set = TerminationSet();
    const timespec pollPeriod = {0, 100'000'000};  // wakes to notice the stop request
    while (!stop_.load()) {
      const int signal = sigtimedwait(&set, nullptr, &pollPeriod);
      if (signal > 0) onSignal(signal);
    }
  });
}

TerminationWatcher::~TerminationWatcher() {
  stop_.store(true);
  thread_.join();
}
