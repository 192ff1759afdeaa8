/*
 * Scales each sample by the smaller of two envelopes, gain and hold, which run from 0 to 65535. A
 * sample that reaches the threshold opens hold at once, so the rising gain shapes the attack;
 * below it hold runs down first and shapes the fade-out. The steps per sample are worked out in
 * the setters, not in the audio path.
 */
#include "effects/noise_gate_line.h"

#include "effects/effect_panel.h"

#include <algorithm>
#include <cstdlib>

// 10 ms gives 65535 / 441 = 148 and 1000 ms gives 1. Zero must not reach this division.
int32_t NoiseGateLine::StepForMs(int32_t ms) {
  return static_cast<int32_t>(kOpen / (ms * 44.1));
}

NoiseGateLine::NoiseGateLine() : Effect("#FFFFFFNoise Gate", kLevelMax) {}

int32_t NoiseGateLine::Init(int32_t sampleRate, int32_t typeNumber) {
  // The envelopes carry over.
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  BuildPanel();
  return 1;
}

int32_t NoiseGateLine::ProcessSample(int32_t x) {
  x = LimitWideInput(x);
  const int32_t releaseStep = releaseStep_;
  bool opening = true;
  // The default threshold of 8 is reached at an amplitude of 8 * 256 = 2048.
  if (threshold_ <= std::abs(x) >> 8) {
    hold_ = kOpen;
  } else {
    // The hold envelope fades the signal out first; the gain follows once it has run down.
    hold_ = std::max(hold_ - releaseStep, 0);
    opening = hold_ != 0;
  }
  // Gain goes on rising while hold still fades, so after a short dip the signal returns without a
  // new attack from zero.
  gain_ = opening ? std::min(gain_ + attackStep_, kOpen) : std::max(gain_ - releaseStep, 0);
  // Gain starts to fall only once hold is 0, so the indicator lights later than the output falls
  // silent.
  gateLit_ = gain_ == 0;
  // Fully open is 65535/65536, so 1000 comes out as 999.
  return SaturateAndFlag(static_cast<int32_t>((int64_t{x} * std::min(gain_, hold_)) >> 16));
}

const EffectParameterTable& NoiseGateLine::Parameters() const {
  // The times' ranges keep the steps at 1 or more, and a stored 0 from dividing by zero.
  static constexpr EffectParameterRow kRows[] = {
      {.key = "Threshold",
       .name = "Level",
       .low = kMinThreshold,
       .high = kLevelMax,
       .controlId = 3,
       .knob = kFirstKnob,
       .access = Access<&NoiseGateLine::threshold_>()},
      {.key = "Attack",
       .name = "Attack",
       .low = kMinAttack,
       .high = kMaxAttack,
       .controlId = 4,
       .knob = kSecondKnob,
       .access = Access<&NoiseGateLine::attack_, &NoiseGateLine::SetAttack>()},
      {.key = "Release",
       .name = "Release",
       .low = kMinRelease,
       .high = kMaxRelease,
       .controlId = 5,
       .knob = kThirdKnob,
       .access = Access<&NoiseGateLine::release_, &NoiseGateLine::SetRelease>()},
  };
  static constexpr EffectParameterTable kTable{.rows = kRows};
  return kTable;
}

void NoiseGateLine::SetAttack(int32_t ms) {
  attack_ = ms;
  attackStep_ = StepForMs(ms);
}

void NoiseGateLine::SetRelease(int32_t ms) {
  release_ = ms;
  releaseStep_ = StepForMs(ms);
}

void NoiseGateLine::AddOwnControls(EffectPanel& panel) {
  panel.AddIndicator(EffectPanel::kActivityX, EffectPanel::kIndicatorY, "#FFFFFFGate",
                     [](const Effect& effect) { return static_cast<const NoiseGateLine&>(effect).GateLit(); });
}
