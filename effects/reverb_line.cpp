#include "effects/reverb_line.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/xml_keys.h"

namespace {
constexpr int32_t kDelayControl = 2, kHallSizeControl = 3, kFilterControl = 4;
constexpr int32_t kDelayParameter = 1, kHallSizeParameter = 2;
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
  ComputeCombs(delay_, hallSize_);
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

int32_t ReverbLine::LoadSettings(const XmlDocNode& node) {
  Effect::LoadSettings(node);
  loPassFreq_ = ClampToRange(XmlGetInt(node, "LoPassFreq", 0), 0, kLevelMax);
  hiPassFreq_ = ClampToRange(XmlGetInt(node, "HiPassFreq", 0), 0, kLevelMax);
  ComputeCombs(XmlGetInt(node, "Delay", 0), XmlGetInt(node, "HallSize", 0));
  ApplyFilterGains();
  return 1;
}

int32_t ReverbLine::SaveSettings(const XmlDocNode& node) const {
  Effect::SaveSettings(node);
  XmlSetInt(node, "Delay", delay_);
  XmlSetInt(node, "HallSize", hallSize_);
  XmlSetInt(node, "LoPassFreq", loPassFreq_);
  XmlSetInt(node, "HiPassFreq", hiPassFreq_);
  return 1;
}

int32_t ReverbLine::ListParameters(std::vector<EffectParameter>& list) const {
  return ListWithCommon(list, {{"Delay", kDelayParameter}, {"Hall Size", kHallSizeParameter}});
}

void ReverbLine::SetParameter(int32_t parameterId, int32_t value) {
  value = ClampToRange(value, 0, kLevelMax);
  if (SetCommonParameter(parameterId, value)) return;
  if (parameterId == kDelayParameter) ComputeCombs((value * kMaxDelayMs) >> 6, hallSize_);
  if (parameterId == kHallSizeParameter) ComputeCombs(delay_, value);
}

void ReverbLine::Reset() {
  for (int32_t& position : position_) position = 0;
}

void ReverbLine::ApplyControl(int32_t controlId, int32_t value) {
  switch (controlId) {
    case kDelayControl:
      ComputeCombs(value, hallSize_);
      break;
    case kHallSizeControl:
      ComputeCombs(delay_, value);
      break;
    case kFilterControl:
      (lowPassSelected_ ? loPassFreq_ : hiPassFreq_) = ClampToRange(value, 0, kLevelMax);
      ApplyFilterGains();
      break;
    case kFilterSelectorId:
      lowPassSelected_ = !lowPassSelected_;
      break;
    default:
      Effect::ApplyControl(controlId, value);
  }
}

void ReverbLine::ComputeCombs(int32_t delayMs, int32_t hallSize) {
  delay_ = ClampToRange(delayMs, 1, kMaxDelayMs);
  hallSize_ = ClampToRange(hallSize, 0, kLevelMax);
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
