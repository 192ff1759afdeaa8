#include "effects/phaser_line.h"

#include <algorithm>
#include <array>

namespace {
constexpr int32_t kLfoEntries = 1024;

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

void PhaserLine::ProcessWet(int32_t* samples, int32_t count) {
  // The states stay in registers through the block.
  auto stages = std::to_array(stageState_);
  int32_t feedbackMemory = feedbackMemory_;
  const int32_t feedback = feedback_, depth = depth_;
  for (int32_t t = 0; t < count; ++t) {
    int32_t x = samples[t];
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
    int64_t u = ClampToRange(x + ((feedbackMemory * feedback) >> 6), -32768, 32767);
    for (int32_t& state : stages) {
      const int64_t y = state + ((negativeG * u) >> 14);
      state = static_cast<int32_t>(u + ((g * y) >> 14));
      u = y;
    }
    feedbackMemory = static_cast<int32_t>(u);
    samples[t] = SaturateAndFlag(x + static_cast<int32_t>((depth * u) >> 6));
  }
  std::copy(stages.begin(), stages.end(), stageState_);
  feedbackMemory_ = feedbackMemory;
}

const EffectParameterTable& PhaserLine::Parameters() const {
  static constexpr EffectParameterRow kRows[] = {
      {.key = "Rate",
       .name = "Rate",
       .low = 1,
       .high = kLevelMax,
       .controlId = 2,
       .knob = kFirstKnob,
       .controller = {.id = 1},
       .access = Access<&PhaserLine::rate_, &PhaserLine::SetRate>()},
      {.key = "Feedback",
       .name = "Feedback",
       .low = 0,
       .high = kLevelMax,
       .controlId = 4,
       .knob = kThirdKnob,
       .controller = {.id = 3},
       .access = Access<&PhaserLine::feedback_>()},
      {.key = "Depth",
       .name = "Depth",
       .low = 0,
       .high = kLevelMax,
       .controlId = 3,
       .knob = kSecondKnob,
       .controller = {.id = 2},
       .access = Access<&PhaserLine::depth_>()},
  };
  static constexpr EffectParameterTable kTable{.takesControllers = true, .rows = kRows};
  return kTable;
}

void PhaserLine::SetRate(int32_t rate) {
  rate_ = rate;
  lfo_.SetRate(static_cast<float>(rate) / 64.0f);
}
