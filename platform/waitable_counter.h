#pragma once
// A counter that one thread advances and other threads wait on, for a bounded time, without a lock: the
// advancing thread (a real-time audio thread) makes a system call only while someone waits.
//
// Threads: Add from any thread, usually one; Load and WaitForChange from any thread.
#include <atomic>
#include <cstdint>

class WaitableCounter {
 public:
  int32_t Load() const { return value_.load(std::memory_order_relaxed); }
  void Add(int32_t amount);
  // Until the value differs from `from`, at most `milliseconds`; true when it does.
  bool WaitForChange(int32_t from, int32_t milliseconds) const;
  // The same, but until `done` (called after every change) is true.
  template <typename Done>
  bool WaitUntil(Done done, int32_t milliseconds) const;

 private:
  // Waits while the value is `from`, at most `milliseconds`; may return early.
  void WaitWhile(int32_t from, int32_t milliseconds) const;
  static int64_t NowMicroseconds();

  std::atomic<int32_t> value_{0};
  mutable std::atomic<int32_t> waiters_{0};
};

template <typename Done>
bool WaitableCounter::WaitUntil(Done done, int32_t milliseconds) const {
  const int64_t deadline = NowMicroseconds() + int64_t{milliseconds} * 1000;
  for (;;) {
    const int32_t seen = Load();
    if (done()) return true;
    const int64_t left = deadline - NowMicroseconds();
    if (left <= 0) return false;
    WaitWhile(seen, static_cast<int32_t>((left + 999) / 1000));
  }
}
