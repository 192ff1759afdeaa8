#pragma once
#include <algorithm>
#include <cstdint>

// A result limited to the 16-bit sample range.
inline int16_t SaturateSample(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}
