/*
 * Turns a RIFF WAVE image, or a tone computed on the spot, into one mono sound held as either
 * 16-bit or 8-bit samples. LoadResource finds an image and passes it to LoadWave, which walks its
 * chunks and then either points a sample view into the image or fills the object's own vector and
 * points the view there. LoadWave and MakeTone both call Free first, so a failed call leaves the
 * views empty instead of keeping the previous sound. A view into the image is valid only while the
 * image's bytes stay where they are.
 */
#include "audio/sound_fx.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include "audio/adpcm.h"
#include "foundation/little_endian.h"
#include "platform/resources.h"

namespace {

constexpr int32_t kPcmTag = 1;
constexpr int32_t kAdpcmTag = 2;
constexpr size_t kFormatChunkAt = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kPcmFormatBytes = 16;
// The coefficient table starts at byte 22 of the format body, with two 16-bit values per pair.
constexpr size_t kAdpcmFormatBytes = 22 + AdpcmFormat::kCoefficientPairs * 4;
constexpr int32_t kToneAmplitude = 32000;

struct Chunk {
  bool named;                     // the chunk has the id asked for
  std::span<const uint8_t> body;  // cut to the bytes the image holds
  size_t next;                    // where the following chunk starts
};

// The chunk whose header starts at `at`, or nothing when the header itself is not in the image.
std::optional<Chunk> ChunkAt(std::span<const uint8_t> image, size_t at, const char* id) {
  // The first test keeps the unsigned subtraction from wrapping when a chunk's declared size has
  // carried `at` past the end; that is also how a walk ends.
  if (at > image.size() || image.size() - at < kChunkHeaderBytes) return std::nullopt;
  const uint32_t size = GetLe32(image.data() + at + 4);
  const size_t available = image.size() - at - kChunkHeaderBytes;
  // The body is clamped to the image, but `next` uses the size as declared, so a truncated last
  // chunk still gives its bytes. A size of 5 at offset 36 gives 36 + 8 + 5 + 1 = 50.
  return Chunk{std::memcmp(image.data() + at, id, 4) == 0,
               image.subspan(at + kChunkHeaderBytes, std::min<size_t>(size, available)),
               at + kChunkHeaderBytes + size + (size & 1)};  // odd chunks carry a pad byte
}

// The "data" chunk's body, walking the chunks from `from`.
std::optional<std::span<const uint8_t>> FindData(std::span<const uint8_t> image, size_t from) {
  for (std::optional<Chunk> chunk = ChunkAt(image, from, "data"); chunk;
       chunk = ChunkAt(image, chunk->next, "data"))
    if (chunk->named) return chunk->body;
  return std::nullopt;
}

}  // namespace

bool SoundFX::LoadResource(const ResourceModule* module, int32_t id) {
  const Resource* resource = FindResource(module, "WAVE", id);
  if (resource == nullptr) {
    Free();
    return false;
  }
  return LoadWave(resource->bytes, false);
}

bool SoundFX::LoadWave(std::span<const uint8_t> image, bool copy) {
  Free();
  if (image.size() < kFormatChunkAt || std::memcmp(image.data(), "RIFF", 4) != 0 ||
      std::memcmp(image.data() + 8, "WAVE", 4) != 0)
    return false;
  // The format chunk must come directly after the 12-byte header; other chunks may stand between
  // it and the data.
  const std::optional<Chunk> format = ChunkAt(image, kFormatChunkAt, "fmt ");
  if (!format || !format->named || format->body.size() < kPcmFormatBytes) return false;
  const uint8_t* fmt = format->body.data();
  const int32_t tag = GetLe16(fmt);
  const int32_t channels = GetLe16(fmt + 2);
  // Dropping the top bit keeps the conversion from going negative; a rate that becomes 0 is
  // refused below.
  const int32_t rate = static_cast<int32_t>(GetLe32(fmt + 4) & 0x7FFFFFFF);
  const int32_t bits = GetLe16(fmt + 14);
  if (channels != 1 || rate <= 0) return false;
  const std::optional<std::span<const uint8_t>> data = FindData(image, kFormatChunkAt);
  if (!data) return false;

  if (bits == 16 && tag == kPcmTag) {
    // A trailing odd byte is dropped: 7 bytes give 3 samples.
    const size_t count = data->size() / 2;
    // Reading int16_t through a misaligned pointer is undefined, so such data is copied bytewise
    // even when the caller asked for none.
    if (copy || reinterpret_cast<uintptr_t>(data->data()) % alignof(int16_t) != 0) {
      owned16_.resize(count);
      std::memcpy(owned16_.data(), data->data(), count * 2);
      samples16_ = owned16_;
    } else {
      samples16_ = {reinterpret_cast<const int16_t*>(data->data()), count};
    }
  } else if (bits == 8 && tag == kPcmTag) {
    if (copy) {
      owned8_.assign(data->begin(), data->end());
      samples8_ = owned8_;
    } else {
      samples8_ = *data;
    }
  } else if (bits == 4 && tag == kAdpcmTag && format->body.size() >= kAdpcmFormatBytes &&
             static_cast<int32_t>(GetLe16(fmt + 20)) == AdpcmFormat::kCoefficientPairs) {
    AdpcmFormat adpcm;
    adpcm.blockAlign = GetLe16(fmt + 12);
    adpcm.samplesPerBlock = GetLe16(fmt + 18);
    for (int32_t pair = 0; pair < AdpcmFormat::kCoefficientPairs; ++pair) {
      adpcm.coefficients[pair][0] = static_cast<int16_t>(GetLe16(fmt + 22 + pair * 4));
      adpcm.coefficients[pair][1] = static_cast<int16_t>(GetLe16(fmt + 24 + pair * 4));
    }
    if (!DecodeAdpcm(*data, adpcm, owned16_)) return false;
    samples16_ = owned16_;
  } else {
    return false;
  }
  // Set only once the samples are in place, so a failed load keeps the rate of 0 that Free left.
  sampleRate_ = rate;
  return true;
}

bool SoundFX::MakeTone(Waveform waveform, int32_t count, float frequency) {
  Free();
  // Written as !(frequency > 0) so that NaN is refused too.
  if (count <= 0 || count > kMaxToneSamples || !(frequency > 0) || !std::isfinite(frequency)) return false;
  if (waveform != kSine && waveform != kSquare && waveform != kRamp) return false;
  owned16_.resize(count);
  const float period = static_cast<float>(kToneRate) / frequency;
  float ramp = 1.0f;
  // The fall would reach 0 at i = count, one past the last sample: a count of 4 gives amplitudes
  // 32000, 24000, 16000 and 8000.
  for (int32_t i = 0; i < count; ++i) {
    // 64-bit: count × 32000 passes 32 bits from 67 109 samples on.
    const int64_t amplitude = (int64_t{count} * kToneAmplitude - int64_t{i} * kToneAmplitude) / count;
    const double phase = std::sin(2.0 * std::numbers::pi * i / period);
    double value = 0;
    if (waveform == kSine) {
      value = amplitude * phase;
    } else if (waveform == kSquare) {
      // A phase of exactly 0 counts as negative, so the square starts at -32000.
      value = phase > 0 ? amplitude : -amplitude;
    } else {
      value = amplitude * ramp;
      // One period takes the ramp from 1 down to -1. At 441 Hz the period is 100 samples and each
      // step is 0.02.
      ramp -= 2.0f / period;
      if (ramp < -1.0f) ramp = 1.0f;
    }
    owned16_[i] = static_cast<int16_t>(value);
  }
  samples16_ = owned16_;
  sampleRate_ = kToneRate;
  return true;
}

// The views are cleared before the vectors they may point into; shrink_to_fit asks for the memory
// back, which clear alone would keep.
void SoundFX::Free() {
  samples16_ = {};
  samples8_ = {};
  sampleRate_ = 0;
  owned16_.clear();
  owned16_.shrink_to_fit();
  owned8_.clear();
  owned8_.shrink_to_fit();
}
