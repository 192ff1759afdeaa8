#pragma once
// "Phaser": four all-pass stages whose common coefficient a sine oscillator sweeps, with feedback, added to
// the input.
#include "effects/effect.h"
#include "effects/lfo.h"

class PhaserLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 4;
  static constexpr int32_t kSweepMinimum = 440;
  static constexpr int32_t kSweepMaximum = 1600;

  PhaserLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  int32_t ProcessSample(int32_t x) override {
    ProcessWet(&x, 1);
    return x;
  }
  void ProcessWet(int32_t* samples, int32_t count) override;
  void ProcessBlock(int16_t* samples, int32_t count) override { WetBlock(*this, samples, count); }
  const EffectParameterTable& Parameters() const override;

  // The all-pass coefficient (Q14) for a sweep position w.
  static constexpr int32_t StageCoefficient(int32_t w) { return ((16384 - w) * 16384) / (16384 + w); }

  int32_t Rate() const { return rate_; }  // the oscillator runs at Rate / 64 Hz
  int32_t Depth() const { return depth_; }
  int32_t Feedback() const { return feedback_; }
  const Lfo& Oscillator() const { return lfo_; }

 private:
  void SetRate(int32_t rate);

  Lfo lfo_;
  int32_t stageState_[4] = {};
  int32_t feedbackMemory_ = 0;
  SharedWord rate_ = 32;
  SharedWord depth_ = 32;
  SharedWord feedback_ = 32;
};
