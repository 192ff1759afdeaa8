#pragma once
// How the owner of a watcher thread ends it: the thread polls this descriptor beside its own, so raising it
// wakes the thread at once instead of at its next timeout, and the owner's join never waits on a poll
// period. Should the system refuse the descriptor, the thread polls with a short timeout and the flag.
#include <atomic>

class StopEvent {
 public:
  StopEvent();
  ~StopEvent();
  StopEvent(const StopEvent&) = delete;
  StopEvent& operator=(const StopEvent&) = delete;

  // Any thread; the event stays raised.
  void Raise();
  bool Raised() const { return raised_.load(); }
  // The descriptor to poll for POLLIN (-1 when there is none, which poll ignores).
  int Fd() const { return fd_; }
  // The timeout for such a poll: none with the descriptor, else a short one to look at the flag again.
  int PollTimeoutMs() const { return fd_ >= 0 ? -1 : 100; }

 private:
  int fd_;
  std::atomic<bool> raised_{false};
};
