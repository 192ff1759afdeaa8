#pragma once
// Compressor: scales the part of each sample beyond a threshold down by the ratio's reduction, to the
// extent of an envelope that the peak of each block drives up (attack) or down (release). Input level and
// mix are kept and saved but not applied.
#include "effects/effect.h"

class CompressorLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 12;
  static constexpr int32_t kMaxThreshold = 96;  // dB above one sample step
  static constexpr int32_t kMinAttack = 1, kMaxAttack = 100;
  static constexpr int32_t kMinRelease = 10, kMaxRelease = 1000;
  static constexpr int32_t kMinRatio = 2, kMaxRatio = 10;
  static constexpr int32_t kEnvelopeMax = 44100;

  // The threshold as a sample magnitude: 10^(dB / 20), truncated.
  static int32_t ThresholdLevel(int32_t thresholdDb);
  // The factor left of a sample's excess at the full envelope: 10^(-ratio / 20).
  static double Reduction(int32_t ratio);

  CompressorLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  // The input unchanged: a compressor on an aux bus does not compress.
  int32_t ProcessSample(int32_t x) override { return SaturateAndFlag(x); }
  void ProcessBlock(int16_t* samples, int32_t count) override;
  const EffectParameterTable& Parameters() const override;
  // The activity indicator and the ratio selector.
  void AddOwnControls(EffectPanel& panel) override;

  int32_t Threshold() const { return threshold_; }
  int32_t Attack() const { return attack_; }
  int32_t Release() const { return release_; }
  int32_t Ratio() const { return ratio_; }
  int32_t AttackStep() const { return attackStep_; }
  int32_t ReleaseStep() const { return releaseStep_; }
  int32_t Envelope() const { return envelope_; }
  // Lit while the envelope is above 0 after a block.
  bool ActiveLit() const { return activeLit_ != 0; }

 private:
  void SetAttack(int32_t attack);
  void SetRelease(int32_t release);

  int32_t envelope_ = 0;  // 0..44100
  SharedWord activeLit_ = 0;
  SharedWord threshold_ = 48;
  SharedWord attack_ = 10, release_ = 250;
  SharedWord attackStep_ = 4410, releaseStep_ = 176;
  SharedWord ratio_ = 6;
};
