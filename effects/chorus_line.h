#pragma once
// "Chorus": half dry, half a copy delayed by a few milliseconds that a sine oscillator sweeps.
#include <memory>

#include "effects/effect.h"
#include "effects/lfo.h"

class ChorusLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 2;
  static constexpr int32_t kBufferLength = 1024;

  ChorusLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  int32_t ProcessSample(int32_t x) override;
  void ProcessBlock(int16_t* samples, int32_t count) override { StandardBlock(*this, samples, count); }
  void Reset() override;
  const EffectParameterTable& Parameters() const override;

  int32_t Speed() const { return speed_; }  // the oscillator runs at Speed / 32 Hz
  int32_t Width() const { return width_; }  // modulation depth in samples
  int32_t Feedback() const { return feedback_; }
  const Lfo& Oscillator() const { return lfo_; }

 private:
  void SetSpeed(int32_t speed);

  Lfo lfo_;
  std::unique_ptr<int32_t[]> buffer_;
  int32_t writePosition_ = 0;
  SharedWord width_ = 32;
  SharedWord feedback_ = 32;
  SharedWord speed_ = 16;
};
