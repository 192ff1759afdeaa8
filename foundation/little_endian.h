#pragma once
// Little-endian fields of the files the system reads and writes: WAV headers and chunks, controller
// files and bundles.
#include <cstdint>
#include <cstdio>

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

// One 32-bit word from or to a stream; false when it could not be read or written whole.
inline bool ReadLe32(FILE* stream, int32_t& value) {
  uint8_t bytes[4];
  if (fread(bytes, 1, sizeof bytes, stream) != sizeof bytes) return false;
  value = static_cast<int32_t>(GetLe32(bytes));
  return true;
}

inline bool WriteLe32(FILE* stream, int32_t value) {
  uint8_t bytes[4];
  PutLe32(bytes, static_cast<uint32_t>(value));
  return fwrite(bytes, 1, sizeof bytes, stream) == sizeof bytes;
}
