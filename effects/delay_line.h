#pragma once
// "Digital Delay": a feedback delay of up to one second with a one-pole low-pass on the output.
#include <memory>

#include "effects/effect.h"

class DelayLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 1;
  static constexpr int32_t kMaxDelayMs = 1000;

  DelayLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  int32_t ProcessSample(int32_t x) override;
  void ProcessBlock(int16_t* samples, int32_t count) override { StandardBlock(*this, samples, count); }
  void Reset() override;
  const EffectParameterTable& Parameters() const override;

  int32_t Delay() const { return delay_; }  // milliseconds
  int32_t Feedback() const { return feedback_; }
  int32_t Brightness() const { return brightness_; }
  int32_t DelayLength() const { return delayLength_; }  // samples
  int32_t FilterCoefficient() const { return filterCoefficient_; }

 private:
  void SetDelay(int32_t ms);
  void SetBrightness(int32_t brightness);

  std::unique_ptr<int32_t[]> buffer_;  // one second
  SharedWord delay_ = 500;
  SharedWord delayLength_ = 0;
  int32_t writePosition_ = 0;
  SharedWord feedback_ = 32;
  int32_t filterState_ = 0;
  SharedWord filterCoefficient_ = 16384;  // Q15, Brightness / 128
  SharedWord brightness_ = 64;
};
