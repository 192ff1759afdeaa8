/*
 * Mixes each sample with an interpolated read from a circular buffer, whose distance behind the
 * write position follows an oscillator. Init prepares the oscillator and the buffer; ProcessSample
 * then takes one oscillator step and one buffer slot per call. Depth, speed and feedback are
 * changed through the parameter table while the effect exists.
 */
#include "effects/chorus_line.h"

#include <new>

namespace {
constexpr int32_t kLfoEntries = 256;
constexpr int32_t kFixedDelay = 6;  // samples, on top of the modulation depth
}  // namespace

ChorusLine::ChorusLine() : Effect("#FFFFFFChorus") {}

// The old buffer goes first, so a failure at any later step leaves none and ProcessSample gives 0.
int32_t ChorusLine::Init(int32_t sampleRate, int32_t typeNumber) {
  buffer_.reset();
  Reset();
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  if (!lfo_.Init(SampleRate(), kLfoEntries, Lfo::Shape::kBipolar)) return 0;
  SetSpeed(speed_);
  // The trailing () zeroes the buffer, so the delayed half starts silent; a failed allocation
  // gives null instead of throwing.
  buffer_.reset(new (std::nothrow) int32_t[kBufferLength]());
  if (!buffer_) return 0;
  BuildPanel();
  return 1;
}

int32_t ChorusLine::ProcessSample(int32_t x) {
  if (!buffer_) return SaturateAndFlag(0);
  x = LimitWideInput(x);
  const int32_t lfo = lfo_.Step();
  // Read once, so the sweep and its centre use the same depth even if the setting changes
  // meanwhile.
  const int32_t width = width_;
  const int32_t m = lfo * width;
  // Splits the offset into whole samples and a 15-bit fraction that is never negative: lfo -100 at
  // width 32 gives m = -3200, k = -1 and f = 29568.
  const int32_t k = m >> 15;
  const int32_t f = m & 32767;
  int32_t i = writePosition_ - width + k - kFixedDelay;
  // For example, write position 10, width 32 and k = 0 give -28, which wraps to slot 996.
  if (i < 0) i += kBufferLength;
  int32_t j = i + 1;
  if (j >= kBufferLength) j -= kBufferLength;
  // Fed-back samples may exceed 16 bits, so the interpolation takes 64 bits.
  const auto wet = static_cast<int32_t>((int64_t{buffer_[i]} * (32768 - f) + int64_t{buffer_[j]} * f) >> 15);
  const int32_t y = (x + wet) >> 1;
  const int32_t feedback = feedback_;
  // The mixed output is fed back in 64ths, so 32 returns half of it.
  buffer_[writePosition_] = feedback != 0 ? x + ((feedback * y) >> 6) : x;
  if (++writePosition_ >= kBufferLength) writePosition_ = 0;
  return SaturateAndFlag(y);
}

const EffectParameterTable& ChorusLine::Parameters() const {
  static constexpr EffectParameterRow kRows[] = {
      {.key = "Width",
       .name = "Depth",
       .low = 0,
       .high = kLevelMax,
       .controlId = 3,
       .knob = kSecondKnob,
       .controller = {.id = 2},
       .access = Access<&ChorusLine::width_>()},
      {.key = "Speed",
       .name = "Speed",
       .low = 1,
       .high = kLevelMax,
       .controlId = 2,
       .knob = kFirstKnob,
       .controller = {.id = 1},
       .access = Access<&ChorusLine::speed_, &ChorusLine::SetSpeed>()},
      {.key = "Feedback",
       .name = "Feedback",
       .low = 0,
       .high = kLevelMax,
       .controlId = 4,
       .knob = kThirdKnob,
       .controller = {.id = 3},
       .access = Access<&ChorusLine::feedback_>()},
  };
  static constexpr EffectParameterTable kTable{.takesControllers = true, .rows = kRows};
  return kTable;
}

void ChorusLine::Reset() {
  writePosition_ = 0;
}

void ChorusLine::SetSpeed(int32_t speed) {
  speed_ = speed;
  // Speed 16 gives 0.5 Hz.
  lfo_.SetRate(static_cast<float>(speed) / 32.0f);
}
