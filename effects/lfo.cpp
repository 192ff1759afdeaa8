/*
 * Builds a one-cycle sine table and turns a rate in Hz into a Q15 table increment per sample. Init
 * clears the increment, and SetRate needs the sample rate that Init stores, so the rate must be
 * set again after each Init.
 */
#include "effects/lfo.h"

#include <cmath>
#include <new>

bool Lfo::Init(int32_t sampleRate, int32_t entries, Shape shape) {
  table_.reset();
  entries_ = wrapLimit_ = phase_ = cycleCount_ = 0;
  increment_ = 0;
  sampleRate_ = sampleRate;
  if (entries < 2 || entries > kMaxEntries || sampleRate <= 0) return false;
  table_.reset(new (std::nothrow) int32_t[entries]);
  if (!table_) return false;
  constexpr double kTwoPi = 6.2831855f;  // 2 pi rounded to single precision: the entries depend on it
  for (int32_t i = 0; i < entries; ++i) {
    const double s = std::sin(kTwoPi * i / entries);
    table_[i] = static_cast<int32_t>(shape == Shape::kBipolar ? s * 32767 : s * 16383 + 16384);
  }
  entries_ = entries;
  wrapLimit_ = entries * 32768;
  return true;
}

void Lfo::SetRate(float hz) {
  if (sampleRate_ <= 0) return;
  // 1 Hz with 1024 entries at 44 100 Hz gives 760.87, cut to 760.
  const float steps = hz * static_cast<float>(entries_) * 32768.0f / static_cast<float>(sampleRate_);
  // Written so that a NaN rate stops the oscillator.
  increment_ = steps > 0 ? static_cast<int32_t>(std::fmin(steps, static_cast<float>(wrapLimit_ - 1))) : 0;
}
