#include "effects/chorus_line.h"

#include <new>

#include "foundation/xml_keys.h"

namespace {
constexpr int32_t kSpeedControl = 2, kDepthControl = 3, kFeedbackControl = 4;
constexpr int32_t kSpeedParameter = 1, kDepthParameter = 2, kFeedbackParameter = 3;
constexpr int32_t kLfoEntries = 256;
constexpr int32_t kMinSpeed = 1;
constexpr int32_t kFixedDelay = 6;  // samples, on top of the modulation depth
}  // namespace

ChorusLine::ChorusLine() : Effect("#FFFFFFChorus") {}

int32_t ChorusLine::Init(int32_t sampleRate, int32_t typeNumber) {
  buffer_.reset();
  Reset();
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  if (!lfo_.Init(SampleRate(), kLfoEntries, Lfo::Shape::kBipolar)) return 0;
  SetSpeed(speed_);
  buffer_.reset(new (std::nothrow) int32_t[kBufferLength]());
  if (!buffer_) return 0;
  BuildPanel();
  return 1;
}

int32_t ChorusLine::ProcessSample(int32_t x) {
  if (!buffer_) return SaturateAndFlag(0);
  x = LimitWideInput(x);
  const int32_t lfo = lfo_.Step();
  const int32_t width = width_;
  const int32_t m = lfo * width;
  const int32_t k = m >> 15;
  const int32_t f = m & 32767;
  int32_t i = writePosition_ - width + k - kFixedDelay;
  if (i < 0) i += kBufferLength;
  int32_t j = i + 1;
  if (j >= kBufferLength) j -= kBufferLength;
  // Fed-back samples may exceed 16 bits, so the interpolation takes 64 bits.
  const auto wet = static_cast<int32_t>((int64_t{buffer_[i]} * (32768 - f) + int64_t{buffer_[j]} * f) >> 15);
  const int32_t y = (x + wet) >> 1;
  const int32_t feedback = feedback_;
  buffer_[writePosition_] = feedback != 0 ? x + ((feedback * y) >> 6) : x;
  if (++writePosition_ >= kBufferLength) writePosition_ = 0;
  return SaturateAndFlag(y);
}

int32_t ChorusLine::LoadSettings(const XmlDocNode& node) {
  Effect::LoadSettings(node);
  width_ = ClampToRange(XmlGetInt(node, "Width", 0), 0, kLevelMax);
  // The oscillator takes the new speed at the next Init, as the loaders always call it.
  speed_ = ClampToRange(XmlGetInt(node, "Speed", 0), kMinSpeed, kLevelMax);
  feedback_ = ClampToRange(XmlGetInt(node, "Feedback", 0), 0, kLevelMax);
  return 1;
}

int32_t ChorusLine::SaveSettings(const XmlDocNode& node) const {
  Effect::SaveSettings(node);
  XmlSetInt(node, "Width", width_);
  XmlSetInt(node, "Speed", speed_);
  XmlSetInt(node, "Feedback", feedback_);
  return 1;
}

int32_t ChorusLine::ListParameters(std::vector<EffectParameter>& list) const {
  return ListWithCommon(
      list, {{"Speed", kSpeedParameter}, {"Depth", kDepthParameter}, {"Feedback", kFeedbackParameter}});
}

void ChorusLine::SetParameter(int32_t parameterId, int32_t value) {
  value = ClampToRange(value, 0, kLevelMax);
  if (SetCommonParameter(parameterId, value)) return;
  if (parameterId == kSpeedParameter) SetSpeed(value);
  if (parameterId == kDepthParameter) width_ = value;
  if (parameterId == kFeedbackParameter) feedback_ = value;
}

void ChorusLine::Reset() {
  writePosition_ = 0;
}

void ChorusLine::ApplyControl(int32_t controlId, int32_t value) {
  switch (controlId) {
    case kSpeedControl:
      SetSpeed(value);
      break;
    case kDepthControl:
      width_ = ClampToRange(value, 0, kLevelMax);
      break;
    case kFeedbackControl:
      feedback_ = ClampToRange(value, 0, kLevelMax);
      break;
    default:
      Effect::ApplyControl(controlId, value);
  }
}

void ChorusLine::SetSpeed(int32_t speed) {
  speed_ = ClampToRange(speed, kMinSpeed, kLevelMax);
  lfo_.SetRate(static_cast<float>(speed_) / 32.0f);
}
