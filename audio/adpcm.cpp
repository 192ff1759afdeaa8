/*
 * Expands mono 4-bit ADPCM block by block: each block header seeds a fresh Decoder, whose Next
 * turns one nibble into one sample and carries the history and step size on to the following
 * nibble, so blocks decode independently.
 */
#include "audio/adpcm.h"

#include <algorithm>

namespace {

constexpr int32_t kBlockHeaderBytes = 7;  // predictor index, delta, two history samples
constexpr int32_t kMinimumDelta = 16;
// Indexed by the raw nibble, in 256ths: 230 shrinks the step, while 768 (nibble 8, meaning -8)
// triples it.
constexpr std::array<int32_t, 16> kAdaptation = {230, 230, 230, 230, 307, 409, 512, 614,
                                                 768, 614, 512, 409, 307, 230, 230, 230};

int16_t ReadInt16(const uint8_t* bytes) {
  return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

struct Decoder {
  int32_t coefficient1;
  int32_t coefficient2;
  int32_t delta;
  int32_t sample1;  // the newest sample
  int32_t sample2;

  // With coefficients 256 and 0, sample1 100, delta 16 and nibble 15 (-1), the result is 100 - 16
  // = 84; delta falls to 14 and is raised back to 16.
  int16_t Next(int32_t nibble) {
    const int32_t signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    const int32_t predicted = (sample1 * coefficient1 + sample2 * coefficient2) >> 8;
    const int32_t sample = std::clamp(predicted + signedNibble * delta, -32768, 32767);
    sample2 = sample1;
    sample1 = sample;
    delta = std::max((kAdaptation[nibble] * delta) >> 8, kMinimumDelta);
    return static_cast<int16_t>(sample);
  }
};

}  // namespace

bool DecodeAdpcm(std::span<const uint8_t> data, const AdpcmFormat& format, std::vector<int16_t>& samples) {
  samples.clear();
  if (format.blockAlign < kBlockHeaderBytes || format.samplesPerBlock < 2) return false;
  // Two header samples and two per byte: a larger figure from the format cannot be filled.
  const int32_t perBlock = std::min(format.samplesPerBlock, 2 + (format.blockAlign - kBlockHeaderBytes) * 2);
  // Rounded up so that a short last block counts: 1000 bytes in blocks of 256 reserve room for 4.
  const size_t blocks = (data.size() + format.blockAlign - 1) / format.blockAlign;
  samples.reserve(blocks * perBlock);
  // A tail shorter than a block header is ignored and is no failure.
  for (size_t start = 0; start + kBlockHeaderBytes <= data.size(); start += format.blockAlign) {
    const size_t blockBytes = std::min<size_t>(format.blockAlign, data.size() - start);
    const uint8_t* block = data.data() + start;
    // Checked before the byte indexes the coefficients; samples of earlier blocks are dropped too.
    if (block[0] >= AdpcmFormat::kCoefficientPairs) {
      samples.clear();
      return false;
    }
    Decoder decoder{format.coefficients[block[0]][0], format.coefficients[block[0]][1], ReadInt16(block + 1),
                    ReadInt16(block + 3), ReadInt16(block + 5)};
    // The header's history comes out oldest first.
    samples.push_back(static_cast<int16_t>(decoder.sample2));
    samples.push_back(static_cast<int16_t>(decoder.sample1));
    int32_t remaining = perBlock - 2;
    for (size_t i = kBlockHeaderBytes; i < blockBytes && remaining > 0; ++i) {
      samples.push_back(decoder.Next(block[i] >> 4));  // high nibble first
      if (--remaining > 0) {
        samples.push_back(decoder.Next(block[i] & 0x0F));
        --remaining;
      }
    }
  }
  return true;
}
