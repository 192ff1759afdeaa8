#pragma once
// "Tone Boost": the three-band equaliser with bass, middle and treble gains in 32nds (32 = unity).
#include "effects/effect.h"
#include "effects/three_band_eq.h"

class ToneLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 10;

  ToneLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  // Not saturated: an aux bus takes the equaliser's output as it is.
  int32_t ProcessSample(int32_t x) override;
  // The standard mix of wet and dry, with the result saturated through the peak indicator.
  void ProcessBlock(int16_t* samples, int32_t count) override;
  const EffectParameterTable& Parameters() const override;

  int32_t Bass() const { return bass_; }
  int32_t Middle() const { return middle_; }
  int32_t Treble() const { return treble_; }

 private:
  void SetBass(int32_t gain);
  void SetMiddle(int32_t gain);
  void SetTreble(int32_t gain);
  void ApplyGains();

  ThreeBandEq eq_;
  SharedWord bass_ = ThreeBandEq::kUnity;
  SharedWord middle_ = ThreeBandEq::kUnity;
  SharedWord treble_ = ThreeBandEq::kUnity;
};
