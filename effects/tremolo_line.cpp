/*
 * Multiplies each sample by a unipolar sine oscillator's next step. Init prepares the oscillator
 * and then passes it the speed already held, through the same setter that later changes use.
 */
#include "effects/tremolo_line.h"

namespace {
constexpr int32_t kLfoEntries = 256;
}  // namespace

TremoloLine::TremoloLine() : Effect("#FFFFFFTremolo", kLevelMax) {}

int32_t TremoloLine::Init(int32_t sampleRate, int32_t typeNumber) {
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  if (!lfo_.Init(SampleRate(), kLfoEntries, Lfo::Shape::kUnipolar)) return 0;
  SetSpeed(speed_);
  BuildPanel();
  return 1;
}

// A step of 16384 halves the sample: 1000 * 16384 >> 15 is 500. The product takes 64 bits because
// x may use all 32.
int32_t TremoloLine::ProcessSample(int32_t x) {
  // The oscillator gives 1..32767 (0 before Init), so the result never exceeds the input.
  return static_cast<int32_t>((int64_t{lfo_.Step()} * x) >> 15);
}

const EffectParameterTable& TremoloLine::Parameters() const {
  static constexpr EffectParameterRow kRows[] = {
      {.key = "Speed",
       .name = "Speed",
       .low = kMinSpeed,
       .high = kLevelMax,
       .controlId = 2,
       .knob = kFirstKnob,
       .controller = {.id = 1, .scale = kLevelMax - kMinSpeed, .offset = kMinSpeed},
       .access = Access<&TremoloLine::speed_, &TremoloLine::SetSpeed>()},
  };
  static constexpr EffectParameterTable kTable{.takesControllers = true, .rows = kRows};
  return kTable;
}

void TremoloLine::SetSpeed(int32_t speed) {
  speed_ = speed;
  // Speed counts quarter hertz: the initial 32 gives 8 Hz, the minimum 1 gives 0.25 Hz.
  lfo_.SetRate(static_cast<float>(speed) / 4.0f);
}
