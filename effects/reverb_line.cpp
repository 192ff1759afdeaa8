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

void ReverbLine::ProcessWet(int32_t* samples, int32_t count) {
  if (bufferLength_ == 0) {
    std::fill_n(samples, count, 0);
    return;
  }
  effect_detail::ForEachPiece(count, [&](int32_t start, int32_t n) {
    int32_t* x = samples + start;
    int64_t sums[effect_detail::kPiece];
    for (int32_t t = 0; t < n; ++t) {
      x[t] = LimitWideInput(x[t]);
      sums[t] = 0;
    }
    // The combs are independent until their sum, so each runs through the piece on its own.
    for (int32_t i = 0; i < kCombs; ++i) {
      int32_t* buffer = buffer_[i].get();
      const int32_t length = length_[i];
      const int64_t gain = gain_[i];
      int32_t position = position_[i];
      for (int32_t t = 0; t < n; ++t) {
        // At or beyond a shortened length the comb restarts at 0.
        if (++position >= length) position = 0;
        const int32_t v = buffer[position];
        sums[t] += v;
        buffer[position] = x[t] + static_cast<int32_t>((gain * v) >> 12);
      }
      position_[i] = position;
    }
    // Each sample's two saturations count down the peak hold in the order one sample at a time gives.
    for (int32_t t = 0; t < n; ++t) x[t] = ClampToRange(static_cast<int32_t>(sums[t] >> 3), -32768, 32767);
    outputFilter_.ProcessBlock(x, n);
    for (int32_t t = 0; t < n; ++t) {
      SaturateAndFlag(static_cast<int32_t>(sums[t] >> 3));
      x[t] = SaturateAndFlag(x[t]);
    }
  });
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
