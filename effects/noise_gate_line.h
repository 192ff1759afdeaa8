#pragma once
// "Noise Gate": fades the signal out once it stays below a threshold and back in when it rises above.
#include "effects/effect.h"

class NoiseGateLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 11;
  static constexpr int32_t kMinAttack = 10, kMaxAttack = 250;      // ms
  static constexpr int32_t kMinRelease = 100, kMaxRelease = 1000;  // ms
  static constexpr int32_t kMinThreshold = 1;
  static constexpr int32_t kOpen = 65535;

  // The envelope step per sample that covers the full range in the given time (at 44.1 samples per ms).
  static int32_t StepForMs(int32_t ms);

  NoiseGateLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  int32_t ProcessSample(int32_t x) override;
  void ProcessBlock(int16_t* samples, int32_t count) override { StandardBlock(*this, samples, count); }
  const EffectParameterTable& Parameters() const override;
  // The gate indicator, lit while the gate is closed.
  void AddOwnControls(EffectPanel& panel) override;

  int32_t Threshold() const { return threshold_; }  // in steps of 256
  int32_t Attack() const { return attack_; }
  int32_t Release() const { return release_; }
  int32_t AttackStep() const { return attackStep_; }
  int32_t ReleaseStep() const { return releaseStep_; }
  int32_t GainEnvelope() const { return gain_; }
  int32_t HoldEnvelope() const { return hold_; }
  // Lit while the gate is fully closed.
  bool GateLit() const { return gateLit_ != 0; }

 private:
  void SetAttack(int32_t ms);
  void SetRelease(int32_t ms);

  int32_t gain_ = 0, hold_ = 0;  // 0..65535
  SharedWord gateLit_ = 1;
  SharedWord threshold_ = 8;
  SharedWord attack_ = 10, release_ = 250;
  SharedWord attackStep_ = 148, releaseStep_ = 5;
};
