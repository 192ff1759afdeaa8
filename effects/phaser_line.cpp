#include "effects/phaser_line.h"

#include <array>

#include "foundation/xml_keys.h"

namespace {
constexpr int32_t kRateControl = 2, kDepthControl = 3, kFeedbackControl = 4;
constexpr int32_t kRateParameter = 1, kDepthParameter = 2, kFeedbackParameter = 3;
constexpr int32_t kLfoEntries = 1024;
constexpr int32_t kMinRate = 1;

// The coefficient of every sweep position, so that no sample pays for a division.
constexpr auto kCoefficients = [] {
  std::array<int32_t, PhaserLine::kSweepMaximum - PhaserLine::kSweepMinimum> table{};
  for (int32_t i = 0; i < static_cast<int32_t>(table.size()); ++i)
    table[i] = PhaserLine::StageCoefficient(PhaserLine::kSweepMinimum + i);
  return table;
}();
}  // namespace

PhaserLine::PhaserLine() : Effect("#FFFFFFPhaser") {}

int32_t PhaserLine::Init(int32_t sampleRate, int32_t typeNumber) {
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  // The all-pass states carry over; only the feedback path starts afresh.
  feedbackMemory_ = 0;
  if (!lfo_.Init(SampleRate(), kLfoEntries, Lfo::Shape::kUnipolar)) return 0;
  SetRate(rate_);
  BuildPanel();
  return 1;
}

int32_t PhaserLine::ProcessSample(int32_t x) {
  StepPeakHold();
  if (x > 32767 || x < -32768) {
    FlagPeak();
    x = ClampToRange(x, -32768, 32767);
  }
  const int32_t lfo = lfo_.Step();
  // The oscillator gives 0..32767, so the sweep position stays within 440..1599.
  const int64_t g = kCoefficients[((kSweepMaximum - kSweepMinimum) * lfo) >> 15];
  const int64_t negativeG = -g;  // -(g * u) without the negation on the path from stage to stage
  // Each stage may amplify a transient up to about three times, so the stages work in 64 bits; the first
  // stage's input is limited to 16 bits, which keeps every state well within 32.
  int64_t u = ClampToRange(x + ((feedbackMemory_ * feedback_) >> 6), -32768, 32767);
  for (int32_t& state : stageState_) {
    const int64_t y = state + ((negativeG * u) >> 14);
    state = static_cast<int32_t>(u + ((g * y) >> 14));
    u = y;
  }
  feedbackMemory_ = static_cast<int32_t>(u);
  return SaturateAndFlag(x + static_cast<int32_t>((depth_ * u) >> 6));
}

int32_t PhaserLine::LoadSettings(const XmlDocNode& node) {
  Effect::LoadSettings(node);
  SetRate(XmlGetInt(node, "Rate", 0));
  feedback_ = ClampToRange(XmlGetInt(node, "Feedback", 0), 0, kLevelMax);
  depth_ = ClampToRange(XmlGetInt(node, "Depth", 0), 0, kLevelMax);
  return 1;
}

int32_t PhaserLine::SaveSettings(const XmlDocNode& node) const {
  Effect::SaveSettings(node);
  XmlSetInt(node, "Rate", rate_);
  XmlSetInt(node, "Feedback", feedback_);
  XmlSetInt(node, "Depth", depth_);
  return 1;
}

int32_t PhaserLine::ListParameters(std::vector<EffectParameter>& list) const {
  return ListWithCommon(
      list, {{"Rate", kRateParameter}, {"Depth", kDepthParameter}, {"Feedback", kFeedbackParameter}});
}

void PhaserLine::SetParameter(int32_t parameterId, int32_t value) {
  value = ClampToRange(value, 0, kLevelMax);
  if (SetCommonParameter(parameterId, value)) return;
  if (parameterId == kRateParameter) SetRate(value);
  if (parameterId == kDepthParameter) depth_ = value;
  if (parameterId == kFeedbackParameter) feedback_ = value;
}

void PhaserLine::ApplyControl(int32_t controlId, int32_t value) {
  switch (controlId) {
    case kRateControl:
      SetRate(value);
      break;
    case kDepthControl:
      depth_ = ClampToRange(value, 0, kLevelMax);
      break;
    case kFeedbackControl:
      feedback_ = ClampToRange(value, 0, kLevelMax);
      break;
    default:
      Effect::ApplyControl(controlId, value);
  }
}

void PhaserLine::SetRate(int32_t rate) {
  rate_ = ClampToRange(rate, kMinRate, kLevelMax);
  lfo_.SetRate(static_cast<float>(rate_) / 64.0f);
}
