#pragma once
// Checks of the threading contracts that headers state: which lock a function needs, and which functions an
// audio thread must never call. Active in builds without NDEBUG (the test builds); a broken contract prints
// where and aborts.
#include <atomic>
#include <mutex>
#include <thread>

[[noreturn]] void ContractBroken(const char* condition, const char* file, int line);

#ifdef NDEBUG
#define VANTREL_CHECK(condition) static_cast<void>(0)
#else
#define VANTREL_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ContractBroken(#condition, __FILE__, __LINE__))
#endif

// The calling thread holds the lock.
#define CHECK_HELD(lock) VANTREL_CHECK((lock).HeldByThisThread())
// The calling thread does not hold the lock (it is about to take it, or to wait for a thread that does).
#define CHECK_NOT_HELD(lock) VANTREL_CHECK(!(lock).HeldByThisThread())
// Not on a real-time audio thread: the function may block, allocate or touch files.
#define CHECK_NOT_AUDIO_THREAD() VANTREL_CHECK(!OnAudioThread())

// A mutex that knows which thread holds it, so that a function can check that its caller took it.
class CheckedMutex {
 public:
  void lock() {
    mutex_.lock();
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
  }
  bool try_lock() {
    if (!mutex_.try_lock()) return false;
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return true;
  }
  void unlock() {
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    mutex_.unlock();
  }
  bool HeldByThisThread() const {
    return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
  }

 private:
  std::mutex mutex_;
  std::atomic<std::thread::id> owner_{};
};

// Marks the calling thread as a real-time audio thread for as long as it lives.
class AudioThreadMark {
 public:
  AudioThreadMark();
  ~AudioThreadMark();
  AudioThreadMark(const AudioThreadMark&) = delete;
  AudioThreadMark& operator=(const AudioThreadMark&) = delete;
};
bool OnAudioThread();
