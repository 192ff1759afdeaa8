#pragma once
// "Overdrive": a pre-gain followed by a soft clipper whose knee Level sets; the whole signal is wet.
#include "effects/effect.h"

class DistortionLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 9;

  // The clipping knee for a Level: 4096 + 28672 * 2^(-8 (Level / 64)^2), at most 32767.
  static int32_t Knee(int32_t level);

  DistortionLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  int32_t ProcessSample(int32_t x) override;
  // Every sample through the input level and the clipper; Mix is kept but not used.
  void ProcessBlock(int16_t* samples, int32_t count) override;
  const EffectParameterTable& Parameters() const override;

  int32_t Drive() const { return drive_; }  // pre-gain (64 + Drive) / 64
  int32_t Level() const { return level_; }
  int32_t KneeLevel() const { return knee_; }

 private:
  void SetLevel(int32_t level);

  SharedWord drive_ = 32;
  SharedWord level_ = 32;
  SharedWord knee_ = 11264;
};
