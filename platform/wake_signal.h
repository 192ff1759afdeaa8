#pragma once
// Wakes the thread that waits for window messages. Raising it takes no lock and allocates nothing, so any
// thread may raise it, a real-time audio thread included; it stays raised until the waiter clears it.
//
// Threads: Raise from any thread; Wait, Clear and Fd by the one thread that waits.
class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  void Raise();
  // Until raised, at most `milliseconds` (negative: without limit). True when it is raised; it stays raised.
  bool Wait(int milliseconds);
  // True when it was raised; it is clear afterwards.
  bool Clear();
  // Readable while raised, for waiting on it together with other descriptors.
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
};
