/*
 * Converts between stream bytes and signed words by shifting, so the result does not depend on the
 * host's byte order.
 */
#pragma once
// 32-bit little-endian words of bundle files.
#include <cstdint>
#include <cstdio>

// A short read leaves value untouched.
inline bool ReadLe32(FILE* stream, int32_t& value) {
  uint8_t bytes[4];
  if (fread(bytes, 1, sizeof bytes, stream) != sizeof bytes) return false;
  // The shifted bytes are widened to unsigned first, as 128 or more shifted left by 24 does not
  // fit a signed int.
  value = static_cast<int32_t>(bytes[0] | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
                               (uint32_t{bytes[3]} << 24));
  return true;
}

inline bool WriteLe32(FILE* stream, int32_t value) {
  const auto word = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                            static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
  return fwrite(bytes, 1, sizeof bytes, stream) == sizeof bytes;
}
