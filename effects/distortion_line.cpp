/*
 * Shapes each sample without memory of earlier ones: drive gain, a boost, a hard limit at the
 * knee, then the same boost again. Level acts only through the knee, which SetLevel works out in
 * advance so that the sample path needs no floating point.
 */
#include "effects/distortion_line.h"

#include <algorithm>
#include <cmath>

int32_t DistortionLine::Knee(int32_t level) {
  const float l = static_cast<float>(level) / 64.0f;
  const float squared = l * l;
  // Level 32 gives 4096 + 7168 = 11264, the initial knee_; level 0 gives 32768, which the clamp
  // lowers to 32767.
  const double knee = 4096 - std::trunc(std::pow(2.0, -squared * 8) * -28672);
  return static_cast<int32_t>(std::clamp(knee, -32768.0, 32767.0));
}

DistortionLine::DistortionLine() : Effect("Overdrive") {}

int32_t DistortionLine::Init(int32_t sampleRate, int32_t typeNumber) {
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  BuildPanel();
  return 1;
}

int32_t DistortionLine::ProcessSample(int32_t x) {
  x = LimitWideInput(x);
  const int32_t k = knee_;
  // A lower knee means a stronger boost, so quiet samples grow while the limit drops.
  const int64_t slope = 32768 - k;
  const int32_t a = x + ((drive_ * x) >> 6);
  // Boosted by up to 2 and then by up to 1.9, a wide input needs 64 bits before the knee limits it.
  const auto b = static_cast<int32_t>(std::clamp<int64_t>(a + ((slope * a) >> 15), -k, k));
  // At knee 11264 and drive 32, 4000 becomes a = 6000, b = 9937 and d = 16458; a sample held at
  // the knee ends at 18656.
  const auto d = static_cast<int32_t>(b + ((slope * b) >> 15));
  return ClampToRange(d, -32768, 32767);
}

void DistortionLine::ProcessBlock(int16_t* samples, int32_t count) {
  const int32_t inputLevel = InputLevel();
  for (int32_t i = 0; i < count; ++i)
    samples[i] = static_cast<int16_t>(ProcessSample((samples[i] * inputLevel) >> 6));
}

const EffectParameterTable& DistortionLine::Parameters() const {
  static constexpr EffectParameterRow kRows[] = {
      {.key = "Level",
       .name = "Level",
       .low = 0,
       .high = kLevelMax,
       .controlId = 2,
       .knob = kSecondKnob,
       .access = Access<&DistortionLine::level_, &DistortionLine::SetLevel>()},
      {.key = "Drive",
       .name = "Drive",
       .low = 0,
       .high = kLevelMax,
       .controlId = 6,
       .knob = kFirstKnob,
       .access = Access<&DistortionLine::drive_>()},
  };
  static constexpr EffectParameterTable kTable{.rows = kRows};
  return kTable;
}

void DistortionLine::SetLevel(int32_t level) {
  level_ = level;
  // knee_ must follow level_, since ProcessSample reads only the knee.
  knee_ = Knee(level);
}
