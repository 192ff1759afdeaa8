#pragma once
// Table-driven sine oscillator: the phase is a table index in Q15, read with linear interpolation.
#include <cstdint>
#include <memory>

#include "foundation/shared_word.h"

class Lfo {
 public:
  enum class Shape { kBipolar, kUnipolar };        // -32767..32767, or 1..32767
  static constexpr int32_t kMaxEntries = 1 << 15;  // keeps twice the wrap limit within 32 bits

  // Builds the table (2..kMaxEntries entries) and starts at phase 0 with no increment. False when the table
  // could not be allocated or the size is out of range; Step then gives 0.
  bool Init(int32_t sampleRate, int32_t entries, Shape shape);
  // Sets the increment for a rate in Hz. It is limited to less than one cycle per sample, so the phase
  // never moves past the table in one step.
  void SetRate(float hz);
  // The interpolated table value at the current phase, then advances the phase.
  int32_t Step() {
    if (!table_) return 0;
    const int32_t index = phase_ >> 15;
    const int32_t fraction = phase_ & 32767;
    const int32_t a = table_[index];
    const int32_t b = index + 1 < entries_ ? table_[index + 1] : table_[0];
    const int32_t out = (a * (32768 - fraction) + b * fraction) >> 15;
    phase_ += increment_;
    if (phase_ >= wrapLimit_) {
      phase_ %= wrapLimit_;
      ++cycleCount_;
    }
    return out;
  }

  int32_t Entry(int32_t index) const { return table_[index]; }
  int32_t Increment() const { return increment_; }
  int32_t Phase() const { return phase_; }
  int32_t CycleCount() const { return cycleCount_; }

 private:
  std::unique_ptr<int32_t[]> table_;
  int32_t entries_ = 0;
  int32_t sampleRate_ = 0;
  int32_t wrapLimit_ = 0;
  int32_t phase_ = 0;
  int32_t cycleCount_ = 0;
  SharedWord increment_ = 0;
};
