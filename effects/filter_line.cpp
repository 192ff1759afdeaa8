#include "effects/filter_line.h"

#include <algorithm>
#include <cmath>

#include "foundation/xml_keys.h"

namespace {
constexpr int32_t kFrequencyControl = 2, kResonanceControl = 3, kGainControl = 4, kTypeControl = 6;
constexpr int32_t kFrequencyParameter = 1, kResonanceParameter = 2;

float AngularStep(int32_t sampleRate) {
  return (1.0f / (2.0f * static_cast<float>(sampleRate))) * 3.1415927f;
}

int32_t LimitState(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, -FilterLine::kStateLimit, FilterLine::kStateLimit));
}
}  // namespace

FilterLine::FilterLine() : Effect("#FFFFFFFilter Factory"), angularStep_(AngularStep(kEffectSampleRate)) {
  Effect::ApplyControl(kMixFaderId, kLevelMax);
  SetCoefficients(resonance_, cutOff_);
}

int32_t FilterLine::Init(int32_t sampleRate, int32_t typeNumber) {
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  angularStep_ = AngularStep(SampleRate());
  SetCoefficients(resonance_, cutOff_);
  BuildPanel();
  return 1;
}

int32_t FilterLine::ProcessSample(int32_t x) {
  x = LimitWideInput(x);
  const int64_t fQ = fQ_;
  // The products of a state (up to 2^24) and a coefficient (up to 2^11) take 64 bits.
  notch_ = LimitState(x - ((band_ * int64_t{qQ_}) >> 10));
  low_ = LimitState(low_ + ((fQ * band_) >> 10));
  high_ = LimitState(int64_t{notch_} - low_);
  band_ = LimitState(band_ + ((high_ * fQ) >> 10));
  int32_t selected;
  switch (type_) {
    case kNotch:
      selected = notch_;
      break;
    case kLowPass:
      selected = low_;
      break;
    case kHighPass:
      selected = high_;
      break;
    default:
      selected = band_;
  }
  return SaturateAndFlag(static_cast<int32_t>((int64_t{gain_ + kLevelMax} * selected) >> 6));
}

int32_t FilterLine::LoadSettings(const XmlDocNode& node) {
  Effect::LoadSettings(node);
  SetType(XmlGetInt(node, "Type", 0));
  gain_ = ClampToRange(XmlGetInt(node, "Gain", 0), 0, kLevelMax);
  SetCoefficients(XmlGetInt(node, "Resonance", 0), XmlGetInt(node, "CutOff", 0));
  return 1;
}

int32_t FilterLine::SaveSettings(const XmlDocNode& node) const {
  Effect::SaveSettings(node);
  XmlSetInt(node, "Resonance", resonance_);
  XmlSetInt(node, "CutOff", cutOff_);
  XmlSetInt(node, "Type", type_);
  XmlSetInt(node, "Gain", gain_);
  return 1;
}

int32_t FilterLine::ListParameters(std::vector<EffectParameter>& list) const {
  return ListWithCommon(list, {{"Frequency", kFrequencyParameter}, {"Resonance", kResonanceParameter}});
}

void FilterLine::SetParameter(int32_t parameterId, int32_t value) {
  value = ClampToRange(value, 0, kLevelMax);
  if (SetCommonParameter(parameterId, value)) return;
  if (parameterId == kFrequencyParameter) SetCoefficients(resonance_, ((value * 4800) >> 6) + kMinCutOff);
  if (parameterId == kResonanceParameter) SetCoefficients(value, cutOff_);
}

void FilterLine::ApplyControl(int32_t controlId, int32_t value) {
  switch (controlId) {
    case kFrequencyControl:
      SetCoefficients(resonance_, value);
      break;
    case kResonanceControl:
      SetCoefficients(value, cutOff_);
      break;
    case kGainControl:
      gain_ = ClampToRange(value, 0, kLevelMax);
      break;
    case kTypeControl:
      SetType(value);
      break;
    default:
      Effect::ApplyControl(controlId, value);
  }
}

void FilterLine::SetType(int32_t type) {
  // A stored block may name no output at all; the band pass, the default, stands in.
  type_ = type >= kNotch && type <= kBandPass ? type : kBandPass;
}

void FilterLine::SetCoefficients(int32_t resonance, int32_t cutOff) {
  resonance_ = ClampToRange(resonance, 0, kLevelMax);
  cutOff_ = ClampToRange(cutOff, kMinCutOff, kMaxCutOff);
  // Above about 3519 Hz at 44 100 Hz the frequency coefficient stays at 0.25, which keeps the loop stable.
  const float product = angularStep_ * static_cast<float>(cutOff_);
  const auto f = static_cast<float>(std::min(2.0 * std::sin(static_cast<double>(product)), 0.25));
  const float r = static_cast<float>(resonance_) / 64.0f;
  const double damping = 2.0 * (1.0 - std::pow(static_cast<double>(r), 0.25));
  const double q = std::min(damping, std::min(2.0, 2.0 / f - f / 2.0));
  fQ_ = static_cast<int32_t>(f * 1024.0f);
  qQ_ = static_cast<int32_t>(q * 1024.0);
}
