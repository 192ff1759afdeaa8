#pragma once
#include <atomic>
#include <cstdint>

// A value that one thread writes and another reads whenever it likes (the interface thread sets it, an audio
// thread reads it on its next sample): whole reads and writes, no ordering, the cost of a plain word.
template <typename T>
class Shared {
 public:
  Shared(T value = T()) : value_(value) {}
  operator T() const { return value_.load(std::memory_order_relaxed); }
  Shared& operator=(T value) {
    value_.store(value, std::memory_order_relaxed);
    return *this;
  }

 private:
  std::atomic<T> value_;
};

using SharedWord = Shared<int32_t>;
