#pragma once
#include <atomic>
#include <cstdint>

// A 32-bit value that the interface thread writes and an audio thread reads on its next sample: whole reads
// and writes, no ordering, the cost of a plain word.
class SharedWord {
 public:
  SharedWord(int32_t value = 0) : value_(value) {}
  operator int32_t() const { return value_.load(std::memory_order_relaxed); }
  SharedWord& operator=(int32_t value) {
    value_.store(value, std::memory_order_relaxed);
    return *this;
  }

 private:
  std::atomic<int32_t> value_;
};
