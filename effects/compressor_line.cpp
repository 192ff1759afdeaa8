/*
 * Works on whole blocks: it measures the block's peak, then moves an envelope sample by sample and
 * takes away a matching share of whatever lies beyond the threshold. The envelope lives on between
 * blocks, so a loud block still affects the quieter ones after it. The setters turn attack and
 * release into envelope steps ahead of time, which ProcessBlock reads once per block.
 */
#include "effects/compressor_line.h"

#include "effects/effect_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// 48 dB gives 251, and 0 dB gives 1.
int32_t CompressorLine::ThresholdLevel(int32_t thresholdDb) {
  return static_cast<int32_t>(std::sqrt(std::pow(10.0, thresholdDb * 0.1)));
}

// The ratio is used as a number of decibels: 6 leaves about 0.501 of the excess, 10 about 0.316.
double CompressorLine::Reduction(int32_t ratio) {
  return std::sqrt(std::pow(10.0, -ratio * 0.1));
}

CompressorLine::CompressorLine() : Effect("#FFFFFFCompressor", kLevelMax) {}

int32_t CompressorLine::Init(int32_t sampleRate, int32_t typeNumber) {
  // The envelope carries over.
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  BuildPanel();
  return 1;
}

void CompressorLine::ProcessBlock(int16_t* samples, int32_t count) {
  int32_t peak = 0;
  // Widened to 32 bits before abs, so -32768 counts as 32768. The scan must finish before the loop
  // below overwrites the samples.
  for (int32_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int32_t{samples[i]}));
  const int32_t t = ThresholdLevel(threshold_);
  // The share of the excess taken away per unit of envelope.
  const double depth = (1.0 - Reduction(ratio_)) * 2.2675736961451248e-5;
  const int32_t attackStep = attackStep_, releaseStep = releaseStep_;
  for (int32_t i = 0; i < count; ++i) {
    // The peak decides the direction for the whole block; a peak equal to the threshold holds the
    // envelope still.
    if (peak > t) envelope_ = std::min(envelope_ + attackStep, kEnvelopeMax);
    if (peak < t) envelope_ = std::max(envelope_ - releaseStep, 0);
    const double y = depth * envelope_;
    int32_t s = samples[i];
    // With threshold 251, ratio 6 and a full envelope, 10251 has an excess of 10000, loses 4988
    // and becomes 5263.
    if (s > t) s -= static_cast<int32_t>((s - t) * y);
    // The mirror case: s + t is negative here, so the subtraction moves the sample up towards -t.
    if (s < -t) s -= static_cast<int32_t>((s + t) * y);
    samples[i] = static_cast<int16_t>(SaturateAndFlag(s));
  }
  activeLit_ = envelope_ != 0;
}

const EffectParameterTable& CompressorLine::Parameters() const {
  // The ranges of Attack and Release keep a stored 0 from dividing by zero.
  static constexpr EffectParameterRow kRows[] = {
      {.key = "Threshold",
       .name = "Threshold",
       .low = 0,
       .high = kMaxThreshold,
       .controlId = 3,
       .knob = {40, 95},
       .access = Access<&CompressorLine::threshold_>()},
      {.key = "Attack",
       .name = "Attack",
       .low = kMinAttack,
       .high = kMaxAttack,
       .controlId = 4,
       .knob = {120, 95},
       .access = Access<&CompressorLine::attack_, &CompressorLine::SetAttack>()},
      {.key = "Release",
       .name = "Release",
       .low = kMinRelease,
       .high = kMaxRelease,
       .controlId = 5,
       .knob = {200, 95},
       .access = Access<&CompressorLine::release_, &CompressorLine::SetRelease>()},
      // The ratio selector.
      {.key = "Ratio",
       .low = kMinRatio,
       .high = kMaxRatio,
       .controlId = 6,
       .access = Access<&CompressorLine::ratio_>()},
  };
  static constexpr EffectParameterTable kTable{.rows = kRows};
  return kTable;
}

void CompressorLine::SetAttack(int32_t attack) {
  attack_ = attack;
  // Added per sample: attack 10 gives 4410, so the envelope fills from 0 in 10 samples.
  attackStep_ = kEnvelopeMax / attack;
}

void CompressorLine::SetRelease(int32_t release) {
  release_ = release;
  // The division drops its remainder: 250 gives 176. Even the longest release, 1000, gives 44, so
  // the envelope still falls.
  releaseStep_ = kEnvelopeMax / release;
}

void CompressorLine::AddOwnControls(EffectPanel& panel) {
  static constexpr EffectPanel::SelectorItem kRatios[] = {
      {"2:1", 2}, {"4:1", 4}, {"6:1", 6}, {"8:1", 8}, {"10:1", 10}};
  panel.AddIndicator(EffectPanel::kActivityX, EffectPanel::kIndicatorY, "#FFFFFFActive",
                     [](const Effect& effect) { return static_cast<const CompressorLine&>(effect).ActiveLit(); });
  // Id 6 is the controlId of the Ratio row and must match it. The selector offers even ratios
  // only, though the row's range also admits odd ones.
  panel.AddSelector(6, "#FFFFFFRatio:", 170, 35, 60, kRatios);
}
