/*
 * Runs a circular buffer in which each slot is read before new input, plus feedback, overwrites
 * it, then smooths the output unless the brightness setting bypasses the filter. The buffer holds
 * one second at the current sample rate, and the delay setting decides how much of it is in use.
 * Init must therefore fix the rate before the length is worked out.
 */
#include "effects/delay_line.h"

#include <new>

namespace {
constexpr int32_t kUnfiltered = 16384;  // Brightness 64 bypasses the filter
}  // namespace

DelayLine::DelayLine() : Effect("#FFFFFFDigital Delay") {}

int32_t DelayLine::Init(int32_t sampleRate, int32_t typeNumber) {
  buffer_.reset();
  Reset();
  const bool rateOk = BeginInit(sampleRate, typeNumber);
  // The length depends on the rate, so it is worked out again at each Init, even when the rate was
  // refused and clamped.
  SetDelay(delay_);
  if (!rateOk) return 0;
  // The longest delay, 1000 ms, gives a length equal to this size, so it just fits.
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
  // The output comes from length - 1 samples back, while the feedback below uses the slot about to
  // be overwritten, length samples back.
  int32_t readPosition = writePosition_ + 1;
  if (readPosition >= length) readPosition -= length;
  int32_t out = buffer_[readPosition];
  if (const int32_t feedback = feedback_; feedback != 0)
    x = SaturateAndFlag(x + ((buffer_[writePosition_] * feedback) >> 6));
  buffer_[writePosition_] = x;
  // After a cut to length 4410 with the position at 20000, this step reads slot 15591, writes slot
  // 20000 and then returns to 0.
  if (++writePosition_ >= length) writePosition_ = 0;
  out = SaturateAndFlag(out);
  const int32_t coefficient = filterCoefficient_;
  if (coefficient >= kUnfiltered) return out;
  // Moves part of the way to the new output: brightness 32 gives 8192, a quarter, so a steady 1000
  // yields 250, then 437.
  filterState_ += ((out - filterState_) * coefficient) >> 15;
  return filterState_;
}

const EffectParameterTable& DelayLine::Parameters() const {
  static constexpr EffectParameterRow kRows[] = {
      {.key = "Delay",
       .name = "Delay",
       .low = 1,
       .high = kMaxDelayMs,
       .controlId = 2,
       .knob = kFirstKnob,
       .controller = {.id = 1, .scale = kMaxDelayMs - 1, .offset = 1},
       .access = Access<&DelayLine::delay_, &DelayLine::SetDelay>()},
      {.key = "Feedback",
       .name = "Feedback",
       .low = 0,
       .high = kLevelMax,
       .controlId = 3,
       .knob = kSecondKnob,
       .controller = {.id = 2},
       .access = Access<&DelayLine::feedback_>()},
      {.key = "Brightness",
       .name = "Filter",
       .low = 0,
       .high = kLevelMax,
       .controlId = 4,
       .knob = kThirdKnob,
       .access = Access<&DelayLine::brightness_, &DelayLine::SetBrightness>()},
  };
  static constexpr EffectParameterTable kTable{.takesControllers = true, .rows = kRows};
  return kTable;
}

void DelayLine::Reset() {
  writePosition_ = 0;
}

void DelayLine::SetDelay(int32_t ms) {
  delay_ = ms;
  // Rounded down to whole samples: at 44100 Hz, 500 ms gives 22050 and 1 ms gives 44.
  delayLength_ = static_cast<int32_t>(int64_t{SampleRate()} * delay_ / 1000);
}

void DelayLine::SetBrightness(int32_t brightness) {
  brightness_ = brightness;
  filterCoefficient_ = brightness * 256;
}
