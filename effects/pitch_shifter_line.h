#pragma once
// "Pitch Shift": shifts the pitch by whole semitones through a time-stretching pitch processor. The
// processor's output lags its input by a lead of at least 512 samples, laid down at Init.
#include <memory>

#include "effects/effect.h"

namespace soundtouch {
class SoundTouch;
}

class PitchShifterLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 7;
  static constexpr int32_t kMaxSemiTones = 48;  // the knob shows -12..12; stored blocks may go this far
  static constexpr int32_t kLead = 512;         // samples

  PitchShifterLine();
  ~PitchShifterLine() override;

  // Builds and configures the processor and lays down the lead.
  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  // ProcessSample stays the default: on an aux bus the pitch shifter contributes silence.
  void ProcessBlock(int16_t* samples, int32_t count) override;
  // Drops every sample held by the processor.
  void Reset() override;
  const EffectParameterTable& Parameters() const override;

  int32_t SemiTones() const { return semiTones_; }
  // Output samples the processor holds ready.
  int32_t ReadySamples() const;

 private:
  // Hands a changed shift to the processor, on the thread that runs it.
  void FollowSemiTones(int32_t semiTones);
  void LayDownLead();

  std::unique_ptr<soundtouch::SoundTouch> pipeline_;
  std::unique_ptr<float[]> scratch_;  // samples on their way in or out of the processor
  int32_t pipelineSemiTones_ = 0;
  SharedWord semiTones_ = 3;
};
