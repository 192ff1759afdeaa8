#pragma once
#include <cstdint>

#include "platform/surface.h"

// Colours are mixed in "spread" form: green is moved to the upper half-word so that red, green and blue
// each have five spare bits above them, and one multiply weights all three channels at once.
inline constexpr uint32_t kSpreadMask = 0x07E0F81F;

inline constexpr uint32_t Spread(Colour c) {
  return (c * 0x10001u) & kSpreadMask;
}

inline constexpr Colour Fold(uint32_t spread) {
  spread &= kSpreadMask;
  return static_cast<Colour>(spread | (spread >> 16));
}

// (a * weightA + b * weightB) / 32 per channel, rounded down; the weights are 0..32 and sum to at most 32.
inline constexpr Colour Mix(Colour a, int weightA, Colour b, int weightB) {
  return Fold((Spread(a) * static_cast<uint32_t>(weightA) + Spread(b) * static_cast<uint32_t>(weightB)) >> 5);
}
