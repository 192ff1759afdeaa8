#pragma once
#include <cstdint>

#include "platform/surface.h"

// The RGB565 colour of 8-bit channels: the low bits are dropped (red and blue keep 5 bits, green 6).
constexpr Colour Rgb565(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<Colour>((red & 0xF8) << 8 | (green & 0xFC) << 3 | blue >> 3);
}
