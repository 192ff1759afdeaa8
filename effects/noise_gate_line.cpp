#include "effects/noise_gate_line.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/xml_keys.h"

namespace {
constexpr int32_t kThresholdControl = 3, kAttackControl = 4, kReleaseControl = 5;
}  // namespace

int32_t NoiseGateLine::StepForMs(int32_t ms) {
  return static_cast<int32_t>(kOpen / (ms * 44.1));
}

NoiseGateLine::NoiseGateLine() : Effect("#FFFFFFNoise Gate") {
  Effect::ApplyControl(kMixFaderId, kLevelMax);
}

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
  if (threshold_ <= std::abs(x) >> 8) {
    hold_ = kOpen;
  } else {
    // The hold envelope fades the signal out first; the gain follows once it has run down.
    hold_ = std::max(hold_ - releaseStep, 0);
    opening = hold_ != 0;
  }
  gain_ = opening ? std::min(gain_ + attackStep_, kOpen) : std::max(gain_ - releaseStep, 0);
  gateLit_ = gain_ == 0;
  return SaturateAndFlag(static_cast<int32_t>((int64_t{x} * std::min(gain_, hold_)) >> 16));
}

int32_t NoiseGateLine::LoadSettings(const XmlDocNode& node) {
  Effect::LoadSettings(node);
  threshold_ = ClampToRange(XmlGetInt(node, "Threshold", 0), kMinThreshold, kLevelMax);
  SetAttack(XmlGetInt(node, "Attack", 0));
  SetRelease(XmlGetInt(node, "Release", 0));
  return 1;
}

int32_t NoiseGateLine::SaveSettings(const XmlDocNode& node) const {
  Effect::SaveSettings(node);
  XmlSetInt(node, "Threshold", threshold_);
  XmlSetInt(node, "Attack", attack_);
  XmlSetInt(node, "Release", release_);
  return 1;
}

void NoiseGateLine::ApplyControl(int32_t controlId, int32_t value) {
  switch (controlId) {
    case kThresholdControl:
      threshold_ = ClampToRange(value, kMinThreshold, kLevelMax);
      break;
    case kAttackControl:
      SetAttack(value);
      break;
    case kReleaseControl:
      SetRelease(value);
      break;
    default:
      Effect::ApplyControl(controlId, value);
  }
}

// Both times are limited to their knobs' ranges before they divide: a stored 0 would otherwise divide by
// zero, and every time in range gives a step of at least 1.
void NoiseGateLine::SetAttack(int32_t ms) {
  attack_ = ClampToRange(ms, kMinAttack, kMaxAttack);
  attackStep_ = StepForMs(attack_);
}

void NoiseGateLine::SetRelease(int32_t ms) {
  release_ = ClampToRange(ms, kMinRelease, kMaxRelease);
  releaseStep_ = StepForMs(release_);
}
