#include "effects/reverb_line.h"

#include "effects/effect_panel.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {
constexpr double kLowCrossoverHz = 880, kHighCrossoverHz = 5000;
}  // namespace

ReverbLine::ReverbLine() : Effect("#FFFFFFDigital Reverb") {}

int32_t ReverbLine::Init(int32_t sampleRate, int32_t typeNumber) {
  for (auto& buffer : buffer_) buffer.reset();
  bufferLength_ = 0;
  Reset();
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  outputFilter_.Init(kLowCrossoverHz, kHighCrossoverHz, SampleRate());
  ApplyFilterGains();
  const auto longest = static_cast<int32_t>(int64_t{SampleRate()} * kMaxDelayMs / 1000);
  for (auto& buffer : buffer_) {
    buffer.reset(new (std::nothrow) int32_t[longest]());
    if (!buffer) return 0;
  }
  bufferLength_ = longest;
  ComputeCombs();
  BuildPanel();
  return 1;
}

int32_t ReverbLine::ProcessSample(int32_t x) {
  if (bufferLength_ == 0) return 0;
  x = LimitWideInput(x);
  int64_t sum = 0;
  for (int32_t i = 0; i < kCombs; ++i) {
    int32_t& position = position_[i];
    // At or beyond a shortened length the comb restarts at 0.
    if (++position >= length_[i]) position = 0;
    int32_t& cell = buffer_[i][position];
    const int32_t v = cell;
    sum += v;
    cell = x + static_cast<int32_t>((int64_t{gain_[i]} * v) >> 12);
  }
  const int32_t y = SaturateAndFlag(static_cast<int32_t>(sum >> 3));
  return SaturateAndFlag(outputFilter_.Process(y));
}

const EffectParameterTable& ReverbLine::Parameters() const {
  static constexpr EffectParameterRow kRows[] = {
      {.key = "Delay",
       .name = "Delay",
       .low = 1,
       .high = kMaxDelayMs,
       .controlId = 2,
       .knob = kFirstKnob,
       .controller = {.id = 1, .scale = kMaxDelayMs},
       .access = Access<&ReverbLine::delay_, &ReverbLine::SetDelay>()},
      {.key = "HallSize",
       .name = "Hall Size",
       .low = 0,
       .high = kLevelMax,
       .controlId = 3,
       .knob = kSecondKnob,
       .controller = {.id = 2},
       .access = Access<&ReverbLine::hallSize_, &ReverbLine::SetHallSize>()},
      // The outer bands' gains, which the "Filter" knob edits one at a time.
      {.key = "LoPassFreq",
       .low = 0,
       .high = kLevelMax,
       .access = Access<&ReverbLine::loPassFreq_, &ReverbLine::SetLoPassFreq>()},
      {.key = "HiPassFreq",
       .low = 0,
       .high = kLevelMax,
       .access = Access<&ReverbLine::hiPassFreq_, &ReverbLine::SetHiPassFreq>()},
      // HiPassFreq, or LoPassFreq while the selector is set.
      {.name = "Filter",
       .low = 0,
       .high = kLevelMax,
       .controlId = 4,
       .knob = kThirdKnob,
       .access = Access<&ReverbLine::SelectedFilterGain, &ReverbLine::SetSelectedFilterGain>()},
  };
  static constexpr EffectParameterTable kTable{.takesControllers = true, .rows = kRows};
  return kTable;
}

void ReverbLine::Reset() {
  for (int32_t& position : position_) position = 0;
}

void ReverbLine::ApplyControl(int32_t controlId, int32_t value) {
  if (controlId == kFilterSelectorId) {
    lowPassSelected_ = !lowPassSelected_;
  } else {
    Effect::ApplyControl(controlId, value);
  }
}

void ReverbLine::SetDelay(int32_t ms) {
  delay_ = ms;
  ComputeCombs();
}

void ReverbLine::SetHallSize(int32_t hallSize) {
  hallSize_ = hallSize;
  ComputeCombs();
}

void ReverbLine::SetLoPassFreq(int32_t gain) {
  loPassFreq_ = gain;
  ApplyFilterGains();
}

void ReverbLine::SetHiPassFreq(int32_t gain) {
  hiPassFreq_ = gain;
  ApplyFilterGains();
}

void ReverbLine::SetSelectedFilterGain(int32_t gain) {
  (lowPassSelected_ ? loPassFreq_ : hiPassFreq_) = gain;
  ApplyFilterGains();
}

void ReverbLine::ComputeCombs() {
  // At least one sample, even before Init has set the rate.
  const int32_t d = std::max<int32_t>(1, static_cast<int32_t>(int64_t{SampleRate()} * delay_ / 1000));
  // G runs from 0.68 (HallSize 0) to 0.93 (HallSize 64): every comb loses the same level per unit time,
  // the longest feeding back with G itself.
  const float g = static_cast<float>(hallSize_) / 256.0f + 0.68f;
  const float k = 1.0f / (static_cast<float>(d * -3) / std::log10(g));
  for (int32_t i = 0; i < kCombs; ++i) {
    const auto length = static_cast<int32_t>(d / std::pow(2.0, i / 8.0));
    length_[i] = std::max<int32_t>(1, length);
    gain_[i] = static_cast<int32_t>(std::pow(10.0, -(3.0 * length) * k) * 4096);
  }
}

void ReverbLine::ApplyFilterGains() {
  outputFilter_.SetGains(loPassFreq_, ThreeBandEq::kUnity, hiPassFreq_);
}

void ReverbLine::AddOwnControls(EffectPanel& panel) {
  const int32_t width = EffectPanel::KnobWidth();
  panel.AddSwitch(kFilterSelectorId, kThirdKnob.x - width / 2, 120, width, 14, [](const Effect& effect) {
    return static_cast<const ReverbLine&>(effect).LowPassSelected() ? "#FFFFFFLP" : "#FFFFFFHP";
  });
}
