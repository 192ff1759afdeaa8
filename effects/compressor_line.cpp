#include "effects/compressor_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/xml_keys.h"

namespace {
constexpr int32_t kThresholdControl = 3, kAttackControl = 4, kReleaseControl = 5, kRatioControl = 6;
}  // namespace

int32_t CompressorLine::ThresholdLevel(int32_t thresholdDb) {
  return static_cast<int32_t>(std::sqrt(std::pow(10.0, thresholdDb * 0.1)));
}

double CompressorLine::Reduction(int32_t ratio) {
  return std::sqrt(std::pow(10.0, -ratio * 0.1));
}

CompressorLine::CompressorLine() : Effect("#FFFFFFCompressor") {
  Effect::ApplyControl(kMixFaderId, kLevelMax);
}

int32_t CompressorLine::Init(int32_t sampleRate, int32_t typeNumber) {
  // The envelope carries over.
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  BuildPanel();
  return 1;
}

void CompressorLine::ProcessBlock(int16_t* samples, int32_t count) {
  int32_t peak = 0;
  for (int32_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int32_t{samples[i]}));
  const int32_t t = ThresholdLevel(threshold_);
  // The share of the excess taken away per unit of envelope.
  const double depth = (1.0 - Reduction(ratio_)) * 2.2675736961451248e-5;
  const int32_t attackStep = attackStep_, releaseStep = releaseStep_;
  for (int32_t i = 0; i < count; ++i) {
    if (peak > t) envelope_ = std::min(envelope_ + attackStep, kEnvelopeMax);
    if (peak < t) envelope_ = std::max(envelope_ - releaseStep, 0);
    const double y = depth * envelope_;
    int32_t s = samples[i];
    if (s > t) s -= static_cast<int32_t>((s - t) * y);
    if (s < -t) s -= static_cast<int32_t>((s + t) * y);
    samples[i] = static_cast<int16_t>(SaturateAndFlag(s));
  }
  activeLit_ = envelope_ != 0;
}

int32_t CompressorLine::LoadSettings(const XmlDocNode& node) {
  Effect::LoadSettings(node);
  threshold_ = ClampToRange(XmlGetInt(node, "Threshold", 0), 0, kMaxThreshold);
  SetAttack(XmlGetInt(node, "Attack", 0));
  SetRelease(XmlGetInt(node, "Release", 0));
  ratio_ = ClampToRange(XmlGetInt(node, "Ratio", 0), kMinRatio, kMaxRatio);
  return 1;
}

int32_t CompressorLine::SaveSettings(const XmlDocNode& node) const {
  Effect::SaveSettings(node);
  XmlSetInt(node, "Threshold", threshold_);
  XmlSetInt(node, "Attack", attack_);
  XmlSetInt(node, "Release", release_);
  XmlSetInt(node, "Ratio", ratio_);
  return 1;
}

void CompressorLine::ApplyControl(int32_t controlId, int32_t value) {
  switch (controlId) {
    case kThresholdControl:
      threshold_ = ClampToRange(value, 0, kMaxThreshold);
      break;
    case kAttackControl:
      SetAttack(value);
      break;
    case kReleaseControl:
      SetRelease(value);
      break;
    case kRatioControl:
      ratio_ = ClampToRange(value, kMinRatio, kMaxRatio);
      break;
    default:
      Effect::ApplyControl(controlId, value);
  }
}

// Both are limited to their knobs' ranges before they divide: a stored 0 would otherwise divide by zero.
void CompressorLine::SetAttack(int32_t attack) {
  attack_ = ClampToRange(attack, kMinAttack, kMaxAttack);
  attackStep_ = kEnvelopeMax / attack_;
}

void CompressorLine::SetRelease(int32_t release) {
  release_ = ClampToRange(release, kMinRelease, kMaxRelease);
  releaseStep_ = kEnvelopeMax / release_;
}
