#pragma once
// "Digital Reverb": eight parallel feedback combs spread over one octave below a base delay, all decaying at
// the same rate per unit time, followed by the three-band equaliser as a tone filter.
#include <memory>

#include "effects/effect.h"
#include "effects/three_band_eq.h"

class ReverbLine final : public Effect {
 public:
  static constexpr int32_t kTypeNumber = 3;
  static constexpr int32_t kCombs = 8;
  static constexpr int32_t kMaxDelayMs = 250;
  static constexpr int32_t kFilterSelectorId = 20;

  ReverbLine();

  int32_t Init(int32_t sampleRate, int32_t typeNumber) override;
  int32_t ProcessSample(int32_t x) override {
    ProcessWet(&x, 1);
    return x;
  }
  // Comb by comb through a piece of the block, each comb's state in registers.
  void ProcessWet(int32_t* samples, int32_t count) override;
  void ProcessBlock(int16_t* samples, int32_t count) override { WetBlock(*this, samples, count); }
  void Reset() override;
  // The filter selector (20) toggles on each command; it decides which gain the "Filter" knob edits.
  void ApplyControl(int32_t controlId, int32_t value) override;
  const EffectParameterTable& Parameters() const override;
  // The filter selector under the third knob.
  void AddOwnControls(EffectPanel& panel) override;

  int32_t Delay() const { return delay_; }  // base delay in milliseconds
  int32_t HallSize() const { return hallSize_; }
  int32_t LoPassFreq() const { return loPassFreq_; }  // low-band gain in 32nds
  int32_t HiPassFreq() const { return hiPassFreq_; }  // high-band gain in 32nds
  bool LowPassSelected() const { return lowPassSelected_; }
  int32_t CombLength(int32_t i) const { return length_[i]; }
  int32_t CombGain(int32_t i) const { return gain_[i]; }  // Q12

 private:
  void SetDelay(int32_t ms);
  void SetHallSize(int32_t hallSize);
  void SetLoPassFreq(int32_t gain);
  void SetHiPassFreq(int32_t gain);
  // The gain the "Filter" knob edits: HiPassFreq, or LoPassFreq while the selector is set.
  int32_t SelectedFilterGain() const { return lowPassSelected_ ? loPassFreq_ : hiPassFreq_; }
  void SetSelectedFilterGain(int32_t gain);
  // Lengths and gains from Delay and HallSize; buffers and positions are kept.
  void ComputeCombs();
  void ApplyFilterGains();

  ThreeBandEq outputFilter_;
  std::unique_ptr<int32_t[]> buffer_[kCombs];
  int32_t bufferLength_ = 0;  // M: the longest comb
  SharedWord length_[kCombs] = {};
  SharedWord gain_[kCombs] = {};
  int32_t position_[kCombs] = {};
  SharedWord delay_ = 32;
  SharedWord hallSize_ = 32;
  SharedWord loPassFreq_ = 32;
  SharedWord hiPassFreq_ = 32;
  bool lowPassSelected_ = false;  // a view state of the panel, not stored
};
