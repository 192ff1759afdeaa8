#include "effects/tremolo_line.h"

#include "foundation/xml_keys.h"

namespace {
constexpr int32_t kSpeedControl = 2;
constexpr int32_t kSpeedParameter = 1;
constexpr int32_t kLfoEntries = 256;
}  // namespace

TremoloLine::TremoloLine() : Effect("#FFFFFFTremolo") {
  Effect::ApplyControl(kMixFaderId, kLevelMax);
}

int32_t TremoloLine::Init(int32_t sampleRate, int32_t typeNumber) {
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  if (!lfo_.Init(SampleRate(), kLfoEntries, Lfo::Shape::kUnipolar)) return 0;
  SetSpeed(speed_);
  BuildPanel();
  return 1;
}

int32_t TremoloLine::ProcessSample(int32_t x) {
  // The oscillator gives 1..32767 (0 before Init), so the result never exceeds the input.
  return static_cast<int32_t>((int64_t{lfo_.Step()} * x) >> 15);
}

int32_t TremoloLine::LoadSettings(const XmlDocNode& node) {
  Effect::LoadSettings(node);
  SetSpeed(XmlGetInt(node, "Speed", 0));
  return 1;
}

int32_t TremoloLine::SaveSettings(const XmlDocNode& node) const {
  Effect::SaveSettings(node);
  XmlSetInt(node, "Speed", speed_);
  return 1;
}

int32_t TremoloLine::ListParameters(std::vector<EffectParameter>& list) const {
  return ListWithCommon(list, {{"Speed", kSpeedParameter}});
}

void TremoloLine::SetParameter(int32_t parameterId, int32_t value) {
  value = ClampToRange(value, 0, kLevelMax);
  if (SetCommonParameter(parameterId, value)) return;
  if (parameterId == kSpeedParameter) SetSpeed(((value * 63) >> 6) + 1);
}

void TremoloLine::ApplyControl(int32_t controlId, int32_t value) {
  if (controlId == kSpeedControl) {
    SetSpeed(value);
  } else {
    Effect::ApplyControl(controlId, value);
  }
}

void TremoloLine::SetSpeed(int32_t speed) {
  speed_ = ClampToRange(speed, kMinSpeed, kLevelMax);
  lfo_.SetRate(static_cast<float>(speed_) / 4.0f);
}
