/*
 * Turns SIGINT and SIGTERM into callbacks on a watcher thread, which sleeps on a signal descriptor
 * and a stop signal together. The signals must be blocked first, or their default action ends the
 * process instead of reaching the descriptor.
 */
#include "platform/termination.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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
  const sigset_t set = TerminationSet();
  signalFd_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signalFd_ < 0) {
    perror("termination watcher");
    return;
  }
  // The thread sleeps until a signal arrives or the destructor raises the stop signal.
  thread_ = std::thread([this, onSignal = std::move(onSignal)] {
    pollfd watched[2] = {{signalFd_, POLLIN, 0}, {stop_.Fd(), POLLIN, 0}};
    for (;;) {
      if (poll(watched, 2, -1) < 0 && errno != EINTR) return;
      // Stop is checked before the signal, so one that arrives together with the stop is not
      // reported.
      if (watched[1].revents & POLLIN) return;
      signalfd_siginfo info;
      if ((watched[0].revents & POLLIN) && read(signalFd_, &info, sizeof info) == sizeof info)
        onSignal(static_cast<int>(info.ssi_signo));
    }
  });
}

TerminationWatcher::~TerminationWatcher() {
  // Raise, join, then close: the thread uses the descriptor until it has ended.
  stop_.Raise();
  if (thread_.joinable()) thread_.join();
  if (signalFd_ >= 0) close(signalFd_);
}
