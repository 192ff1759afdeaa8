#pragma once
// "Tremolo": the signal's amplitude swings between nothing and full with a sine oscillator.
#include "effects/effect.h"
#include "effects/lfo.h"

class TremoloLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 5;
  static constexpr int32_t kMinSpeed = 1;

  TremoloLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  int32_t ProcessSample(int32_t x) override;
  // The standard block: the wet path never exceeds its input, so the mix cannot saturate.
  void ProcessBlock(int16_t* samples, int32_t count) override { StandardBlock(*this, samples, count); }
  const EffectParameterTable& Parameters() const override;

  int32_t Speed() const { return speed_; }  // the oscillator runs at Speed / 4 Hz
  const Lfo& Oscillator() const { return lfo_; }

 private:
  void SetSpeed(int32_t speed);

  Lfo lfo_;
  SharedWord speed_ = 32;
};
