/*
 * Checks a phaser against worked numbers for its stage coefficient, impulse response, oscillator
 * increment, peak light and output range. Tests that run a phaser call Init first, then set
 * parameters, then feed ProcessSample. Each builds its own, because filter, oscillator and peak
 * countdown carry over between samples.
 */
#include "effects/phaser_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kRateParameter = 1, kDepthParameter = 2, kFeedbackParameter = 3;

// The first output is the dry input plus depth/64 of the four-stage result. 10000 * (14463 /
// 16384)^4 is about 6072, so depth 64 gives 16072 and depth 32 gives 13036. Feedback first shows
// in the second sample.
std::vector<int32_t> ImpulseResponse(int32_t depth, int32_t feedback) {
  PhaserLine phaser;
  phaser.Init(kEffectSampleRate, PhaserLine::kTypeNumber);
  phaser.SetParameter(kDepthParameter, depth);
  phaser.SetParameter(kFeedbackParameter, feedback);
  std::vector<int32_t> out;
  for (int32_t t = 0; t < 6; ++t) out.push_back(phaser.ProcessSample(t == 0 ? 10000 : 0));
  return out;
}

TEST(PhaserLine, StageCoefficientFollowsTheSweep) {
  // The three values fit 16384 * (16384 - x) / (16384 + x), cut to an integer.
  EXPECT_EQ(PhaserLine::StageCoefficient(440), 15527);
  EXPECT_EQ(PhaserLine::StageCoefficient(1020), 14463);  // the first sample: unipolar table entry 16384
  EXPECT_EQ(PhaserLine::StageCoefficient(1599), 13470);
}

TEST(PhaserLine, ImpulsePassesFourAllPassStages) {
  // Worked from the stage equations with the oscillator at 0.5 Hz from phase 0.
  EXPECT_EQ(ImpulseResponse(64, 0), (std::vector<int32_t>{16072, -6074, -3083, -1091, 164, 885}));
  EXPECT_EQ(ImpulseResponse(32, 32), (std::vector<int32_t>{13036, -2115, -3107, -1316, 786, 1700}));
}

TEST(PhaserLine, RateSetsTheOscillatorIncrement) {
  PhaserLine phaser;
  phaser.Init(kEffectSampleRate, PhaserLine::kTypeNumber);
  EXPECT_EQ(phaser.Oscillator().Increment(), 380);  // Rate 32: 0.5 Hz over 1024 entries
  phaser.SetParameter(kRateParameter, 64);
  EXPECT_EQ(phaser.Oscillator().Increment(), 760);
  // Rate 0 is raised to 1, so the sweep still moves: 0.5 / 32 Hz gives 11.89, cut to 11.
  phaser.SetParameter(kRateParameter, 0);
  EXPECT_EQ(phaser.Rate(), 1);
  EXPECT_EQ(phaser.Oscillator().Increment(), 11);
}

TEST(PhaserLine, OverRangeInputIsClampedAndHeldForHalfASecond) {
  PhaserLine phaser;
  phaser.Init(kEffectSampleRate, PhaserLine::kTypeNumber);
  phaser.SetParameter(kDepthParameter, 0);
  EXPECT_EQ(phaser.ProcessSample(40000), 32767);
  EXPECT_TRUE(phaser.PeakLit());
  // The countdown steps twice per sample.
  for (int32_t t = 0; t < 22049; ++t) phaser.ProcessSample(0);
  EXPECT_TRUE(phaser.PeakLit());
  phaser.ProcessSample(0);
  EXPECT_FALSE(phaser.PeakLit());
}

TEST(PhaserLine, FullFeedbackAndDepthStayWithinSixteenBits) {
  PhaserLine phaser;
  phaser.Init(kEffectSampleRate, PhaserLine::kTypeNumber);
  phaser.SetParameter(kDepthParameter, 64);
  phaser.SetParameter(kFeedbackParameter, 64);
  phaser.SetParameter(kRateParameter, 64);
  // At Rate 64 the sweep runs at 1 Hz, so these samples cover more than two full sweeps.
  for (int32_t t = 0; t < 100000; ++t) {
    const int32_t out = phaser.ProcessSample(t % 37 < 18 ? 32767 : -32768);
    ASSERT_GE(out, -32768);
    ASSERT_LE(out, 32767);
  }
}

}  // namespace
