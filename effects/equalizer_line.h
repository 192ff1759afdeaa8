#pragma once
// "7 Band Equalizer": the peaking bank with one gain of -10..+10 dB per band.
#include "effects/effect.h"
#include "effects/peaking_bank.h"

class EqualizerLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 6;
  // Controller ids of the bands: 10 (100 Hz) to 16 (6.4 kHz).
  static constexpr int32_t kFirstBandParameter = 10;
  static constexpr int32_t kLastBandParameter = kFirstBandParameter + PeakingBank::kBands - 1;
  // The band sliders: ids 2..8, each from position 0 (+10 dB) to 20 (-10 dB).
  static constexpr int32_t kFirstSliderId = 2;
  static constexpr int32_t kSliderMax = 2 * PeakingBank::kMaxGainDb;

  // A controller event keeps the parameter id in four bits, which 16 does not fit: the top band is stored
  // as 0, an id no effect uses, and 0 reads back as 16.
  static constexpr int32_t StoredParameterId(int32_t id) { return id & 15; }
  static constexpr int32_t ParameterIdFromStored(int32_t stored) {
    return stored == 0 ? kLastBandParameter : stored;
  }

  EqualizerLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  int32_t ProcessSample(int32_t x) override {
    ProcessWet(&x, 1);
    return x;
  }
  void ProcessWet(int32_t* samples, int32_t count) override;
  void ProcessBlock(int16_t* samples, int32_t count) override { WetBlock(*this, samples, count); }
  // Also takes the stored form 0 of the top band.
  void SetParameter(int32_t parameterId, int32_t value) override;
  // Also takes the band sliders.
  void ApplyControl(int32_t controlId, int32_t value) override;
  const EffectParameterTable& Parameters() const override;
  // The seven band sliders: top is +10 dB.
  void AddOwnControls(EffectPanel& panel) override;

  int32_t BandGain(int32_t band) const { return gain_[band]; }  // dB
  const PeakingBank& Bank() const { return bank_; }

 private:
  void SetBand(int32_t band, int32_t gainDb);
  // One band's gain as its parameter row reads and writes it.
  template <int32_t band>
  int32_t GainOf() const {
    return gain_[band];
  }
  template <int32_t band>
  void SetGainOf(int32_t gainDb) {
    SetBand(band, gainDb);
  }

  PeakingBank bank_;
  SharedWord gain_[PeakingBank::kBands] = {};
};
