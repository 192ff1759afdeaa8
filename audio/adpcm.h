#pragma once
// 4-bit adaptive PCM (format tag 2) decoding for mono sounds.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct AdpcmFormat {
  static constexpr int32_t kCoefficientPairs = 7;
  int32_t blockAlign = 0;       // bytes per block, at least the 7-byte block header
  int32_t samplesPerBlock = 0;  // as the format gives it; a block never yields more than its bytes hold
  std::array<std::array<int16_t, 2>, kCoefficientPairs> coefficients{};
};

// Decodes every block of `data` (a short last block as far as it goes) to 16-bit samples. False, with
// `samples` cleared, when the format is unusable or a block names a predictor that does not exist.
bool DecodeAdpcm(std::span<const uint8_t> data, const AdpcmFormat& format, std::vector<int16_t>& samples);
