#include "effects/tone_line.h"

#include "foundation/xml_keys.h"

namespace {
constexpr int32_t kBassControl = 3, kMiddleControl = 4, kTrebleControl = 5;
constexpr int32_t kBassParameter = 1, kMiddleParameter = 2, kTrebleParameter = 3;
constexpr double kLowCrossoverHz = 880, kHighCrossoverHz = 5000;
// The high band spans twice the input's range and its gain goes up to 64: inputs within 2^23 keep the
// weighted bands within 32 bits.
constexpr int32_t kInputLimit = 1 << 23;
}  // namespace

ToneLine::ToneLine() : Effect("#FFFFFFTone Boost") {
  Effect::ApplyControl(kMixFaderId, kLevelMax);
}

int32_t ToneLine::Init(int32_t sampleRate, int32_t typeNumber) {
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  eq_.Init(kLowCrossoverHz, kHighCrossoverHz, SampleRate());
  SetGains(bass_, middle_, treble_);
  BuildPanel();
  return 1;
}

int32_t ToneLine::ProcessSample(int32_t x) {
  return eq_.Process(ClampToRange(x, -kInputLimit, kInputLimit));
}

void ToneLine::ProcessBlock(int16_t* samples, int32_t count) {
  const int32_t mix = Mix();
  const int32_t dry = kLevelMax - mix;
  const int32_t inputLevel = InputLevel();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = (samples[i] * inputLevel) >> 6;
    const int32_t w = eq_.Process(x);
    samples[i] = static_cast<int16_t>(SaturateAndFlag((mix * w + x * dry) >> 6));
  }
}

int32_t ToneLine::LoadSettings(const XmlDocNode& node) {
  Effect::LoadSettings(node);
  SetGains(XmlGetInt(node, "Bass", 0), XmlGetInt(node, "Middle", 0), XmlGetInt(node, "Treble", 0));
  return 1;
}

int32_t ToneLine::SaveSettings(const XmlDocNode& node) const {
  Effect::SaveSettings(node);
  XmlSetInt(node, "Bass", bass_);
  XmlSetInt(node, "Middle", middle_);
  XmlSetInt(node, "Treble", treble_);
  return 1;
}

int32_t ToneLine::ListParameters(std::vector<EffectParameter>& list) const {
  return ListWithCommon(
      list, {{"Bass", kBassParameter}, {"Middle", kMiddleParameter}, {"Treble", kTrebleParameter}});
}

void ToneLine::SetParameter(int32_t parameterId, int32_t value) {
  value = ClampToRange(value, 0, kLevelMax);
  if (SetCommonParameter(parameterId, value)) return;
  if (parameterId == kBassParameter) SetGains(value, middle_, treble_);
  if (parameterId == kMiddleParameter) SetGains(bass_, value, treble_);
  if (parameterId == kTrebleParameter) SetGains(bass_, middle_, value);
}

void ToneLine::ApplyControl(int32_t controlId, int32_t value) {
  switch (controlId) {
    case kBassControl:
      SetGains(value, middle_, treble_);
      break;
    case kMiddleControl:
      SetGains(bass_, value, treble_);
      break;
    case kTrebleControl:
      SetGains(bass_, middle_, value);
      break;
    default:
      Effect::ApplyControl(controlId, value);
  }
}

void ToneLine::SetGains(int32_t bass, int32_t middle, int32_t treble) {
  bass_ = ClampToRange(bass, 0, kLevelMax);
  middle_ = ClampToRange(middle, 0, kLevelMax);
  treble_ = ClampToRange(treble, 0, kLevelMax);
  eq_.SetGains(bass_, middle_, treble_);
}
