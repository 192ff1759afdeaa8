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
  int32_t LoadSettings(const XmlDocNode& node) override;
  int32_t SaveSettings(const XmlDocNode& node) const override;
  int32_t ListParameters(std::vector<EffectParameter>& list) const override;
  void SetParameter(int32_t parameterId, int32_t value) override;
  void ApplyControl(int32_t controlId, int32_t value) override;

  int32_t Bass() const { return bass_; }
  int32_t Middle() const { return middle_; }
  int32_t Treble() const { return treble_; }

 private:
  void SetGains(int32_t bass, int32_t middle, int32_t treble);

  ThreeBandEq eq_;
  SharedWord bass_ = ThreeBandEq::kUnity;
  SharedWord middle_ = ThreeBandEq::kUnity;
  SharedWord treble_ = ThreeBandEq::kUnity;
};
