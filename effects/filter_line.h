#pragma once
// "Filter Factory": a state-variable filter whose notch, low-pass, high-pass or band-pass output is chosen by
// Type, with an output gain of up to two.
#include "effects/effect.h"

class FilterLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 8;
  enum Type : int32_t { kNotch = 1, kLowPass = 2, kHighPass = 3, kBandPass = 4 };
  static constexpr int32_t kMinCutOff = 200, kMaxCutOff = 5000;
  // The states are held within +-2^24: with no damping (Resonance 64) they would otherwise grow without
  // bound.
  static constexpr int32_t kStateLimit = 1 << 24;

  FilterLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  int32_t ProcessSample(int32_t x) override;
  void ProcessBlock(int16_t* samples, int32_t count) override { StandardBlock(*this, samples, count); }
  const EffectParameterTable& Parameters() const override;
  // The type selector.
  void AddOwnControls(EffectPanel& panel) override;

  int32_t FilterType() const { return type_; }
  int32_t Gain() const { return gain_; }  // output gain (64 + Gain) / 64
  int32_t Resonance() const { return resonance_; }
  int32_t CutOff() const { return cutOff_; }  // Hz
  int32_t Frequency() const { return fQ_; }   // Q10
  int32_t Damping() const { return qQ_; }     // Q10
  int32_t BandState() const { return band_; }

 private:
  void SetResonance(int32_t resonance);
  void SetCutOff(int32_t cutOff);
  // Both coefficients from Resonance and CutOff; the filter states carry over.
  void ComputeCoefficients();

  int32_t low_ = 0, high_ = 0, band_ = 0, notch_ = 0;
  SharedWord fQ_ = 0, qQ_ = 0;
  float angularStep_;
  SharedWord type_ = kBandPass;
  SharedWord gain_ = 0;
  // Whole numbers from every source (knobs, stored integers, controller values), so kept as integers.
  SharedWord resonance_ = 32;
  SharedWord cutOff_ = 2600;
};
