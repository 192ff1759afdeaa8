#pragma once
// Little-endian fields of RIFF WAVE files, which the exports write and the importer reads.
#include <cstdint>

inline void PutLe16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

inline void PutLe32(uint8_t* at, uint32_t value) {
  PutLe16(at, value);
  PutLe16(at + 2, value >> 16);
}

inline uint32_t GetLe16(const uint8_t* at) {
  return at[0] | (uint32_t{at[1]} << 8);
}

inline uint32_t GetLe32(const uint8_t* at) {
  return GetLe16(at) | (GetLe16(at + 2) << 16);
}
