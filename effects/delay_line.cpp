#include "effects/delay_line.h"

#include <new>

#include "foundation/xml_keys.h"

namespace {
constexpr int32_t kDelayControl = 2, kFeedbackControl = 3, kFilterControl = 4;
constexpr int32_t kDelayParameter = 1, kFeedbackParameter = 2;
constexpr int32_t kUnfiltered = 16384;  // Brightness 64 bypasses the filter
}  // namespace

DelayLine::DelayLine() : Effect("#FFFFFFDigital Delay") {}

int32_t DelayLine::Init(int32_t sampleRate, int32_t typeNumber) {
  buffer_.reset();
  Reset();
  const bool rateOk = BeginInit(sampleRate, typeNumber);
  SetDelay(delay_);
  if (!rateOk) return 0;
  buffer_.reset(new (std::nothrow) int32_t[SampleRate()]());
  if (!buffer_) return 0;
  BuildPanel();
  return 1;
}

int32_t DelayLine::ProcessSample(int32_t x) {
  if (!buffer_) return 0;
  x = LimitWideInput(x);
  // Read once: the length may shrink between samples, and a position beyond it wraps on the next step.
  const int32_t length = delayLength_;
  int32_t readPosition = writePosition_ + 1;
  if (readPosition >= length) readPosition -= length;
  int32_t out = buffer_[readPosition];
  if (const int32_t feedback = feedback_; feedback != 0)
    x = SaturateAndFlag(x + ((buffer_[writePosition_] * feedback) >> 6));
  buffer_[writePosition_] = x;
  if (++writePosition_ >= length) writePosition_ = 0;
  out = SaturateAndFlag(out);
  const int32_t coefficient = filterCoefficient_;
  if (coefficient >= kUnfiltered) return out;
  filterState_ += ((out - filterState_) * coefficient) >> 15;
  return filterState_;
}

int32_t DelayLine::LoadSettings(const XmlDocNode& node) {
  Effect::LoadSettings(node);
  SetDelay(XmlGetInt(node, "Delay", 0));
  feedback_ = ClampToRange(XmlGetInt(node, "Feedback", 0), 0, kLevelMax);
  SetBrightness(XmlGetInt(node, "Brightness", 0));
  return 1;
}

int32_t DelayLine::SaveSettings(const XmlDocNode& node) const {
  Effect::SaveSettings(node);
  XmlSetInt(node, "Delay", delay_);
  XmlSetInt(node, "Feedback", feedback_);
  XmlSetInt(node, "Brightness", brightness_);
  return 1;
}

int32_t DelayLine::ListParameters(std::vector<EffectParameter>& list) const {
  return ListWithCommon(list, {{"Delay", kDelayParameter}, {"Feedback", kFeedbackParameter}});
}

void DelayLine::SetParameter(int32_t parameterId, int32_t value) {
  value = ClampToRange(value, 0, kLevelMax);
  if (SetCommonParameter(parameterId, value)) return;
  if (parameterId == kDelayParameter) SetDelay(((value * 999) >> 6) + 1);
  if (parameterId == kFeedbackParameter) feedback_ = value;
}

void DelayLine::Reset() {
  writePosition_ = 0;
}

void DelayLine::ApplyControl(int32_t controlId, int32_t value) {
  switch (controlId) {
    case kDelayControl:
      SetDelay(value);
      break;
    case kFeedbackControl:
      feedback_ = ClampToRange(value, 0, kLevelMax);
      break;
    case kFilterControl:
      SetBrightness(value);
      break;
    default:
      Effect::ApplyControl(controlId, value);
  }
}

void DelayLine::SetDelay(int32_t ms) {
  delay_ = ClampToRange(ms, 1, kMaxDelayMs);
  delayLength_ = static_cast<int32_t>(int64_t{SampleRate()} * delay_ / 1000);
}

void DelayLine::SetBrightness(int32_t brightness) {
  brightness_ = ClampToRange(brightness, 0, kLevelMax);
  filterCoefficient_ = brightness_ * 256;
}
