#pragma once
// A mono sound sample: a WAV image (16-bit, 8-bit or 4-bit adaptive PCM) or a made tone. Samples come either
// from the image in place (a compiled-in resource) or from the object's own storage.
#include <cstdint>
#include <span>
#include <vector>

struct ResourceModule;

class SoundFX {
 public:
  enum Waveform : int32_t { kSine = 0, kSquare = 2, kRamp = 3 };
  static constexpr int32_t kToneRate = 44100;
  static constexpr int32_t kMaxToneSamples = kToneRate * 60;

  // The "WAVE" resource `id` of the module (null: the program's own), used in place.
  bool LoadResource(const ResourceModule* module, int32_t id);
  // A RIFF WAVE image. The object copies the samples when asked to, and always for 4-bit data (decoded) and
  // 16-bit data that is not 2-byte aligned. False, with the sound left empty, for an image it cannot read.
  bool LoadWave(std::span<const uint8_t> image, bool copy);
  // `count` samples of a tone falling linearly from amplitude 32000 to 0, at 44100 Hz.
  bool MakeTone(Waveform waveform, int32_t count, float frequency);
  void Free();

  // Empty unless the sound is 16-bit (or 8-bit, unsigned, for Samples8).
  std::span<const int16_t> Samples16() const { return samples16_; }
  std::span<const uint8_t> Samples8() const { return samples8_; }
  bool IsEightBit() const { return !samples8_.empty(); }
  int32_t SampleRate() const { return sampleRate_; }
  int32_t SampleCount() const { return static_cast<int32_t>(samples16_.size() + samples8_.size()); }
  bool OwnsSamples() const { return !owned16_.empty() || !owned8_.empty(); }

 private:
  std::span<const int16_t> samples16_;
  std::span<const uint8_t> samples8_;
  int32_t sampleRate_ = 0;
  std::vector<int16_t> owned16_;
  std::vector<uint8_t> owned8_;
};
