#include "effects/chorus_line.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int32_t kSpeedParameter = 1, kDepthParameter = 2, kFeedbackParameter = 3;

void Prepare(ChorusLine& chorus, int32_t width, int32_t feedback) {
  chorus.Init(kEffectSampleRate, ChorusLine::kTypeNumber);
  chorus.SetParameter(kDepthParameter, width);
  chorus.SetParameter(kFeedbackParameter, feedback);
}

TEST(ChorusLine, WithoutDepthOrFeedbackItAveragesWithSixSamplesAgo) {
  ChorusLine chorus;
  Prepare(chorus, 0, 0);
  std::mt19937 random(3);
  std::uniform_int_distribution<int32_t> sample(-32768, 32767);
  std::vector<int32_t> input;
  for (int32_t t = 0; t < 3000; ++t) {
    input.push_back(sample(random));
    const int32_t earlier = t >= 6 ? input[t - 6] : 0;
    ASSERT_EQ(chorus.ProcessSample(input.back()), (input.back() + earlier) >> 1) << t;
  }
}

TEST(ChorusLine, TheOscillatorSweepsTheDelayWithInterpolation) {
  // On a ramp x = slope * t + offset the interpolated read is exact: the wet sample is the ramp at
  // a = t - 64 + k - 6 plus the fraction f scaled by the slope, with k = floor(lfo * 64 / 32768).
  struct Case {
    int32_t slope, offset, samples;
  } cases[] = {
      {64, 0, 500},        // steep: shows the fraction
      {1, -30000, 60000},  // long: reaches the oscillator's negative half, where k rounds down
  };
  for (const Case& c : cases) {
    ChorusLine chorus;
    Prepare(chorus, 64, 0);
    Lfo reference;  // the same oscillator the chorus runs
    reference.Init(kEffectSampleRate, 256, Lfo::Shape::kBipolar);
    reference.SetRate(0.5f);
    for (int32_t t = 0; t < c.samples; ++t) {
      const int32_t x = c.slope * t + c.offset;
      const int32_t y = chorus.ProcessSample(x);
      const int32_t m = reference.Step() * 64;
      const int32_t k = m >> 15, f = m & 32767;
      if (t < 140) continue;  // the read may still reach the empty start of the buffer
      const int32_t wet = c.slope * (t - 64 + k - 6) + c.offset + ((c.slope * f) >> 15);
      ASSERT_EQ(y, (x + wet) >> 1) << c.slope << " at " << t;
    }
  }
}

TEST(ChorusLine, FeedbackReturnsTheMixedSample) {
  ChorusLine chorus;
  Prepare(chorus, 0, 64);
  std::vector<int32_t> out;
  for (int32_t t = 0; t < 19; ++t) out.push_back(chorus.ProcessSample(t == 0 ? 8000 : 0));
  // y = (x + wet) / 2, and the buffer keeps x + y: 8000 -> 12000, then halves every 6 samples.
  EXPECT_EQ(out[0], 4000);
  EXPECT_EQ(out[6], 6000);
  EXPECT_EQ(out[12], 3000);
  EXPECT_EQ(out[18], 1500);
  EXPECT_EQ(out[3], 0);
}

TEST(ChorusLine, SpeedSetsTheOscillatorIncrement) {
  ChorusLine chorus;
  chorus.Init(kEffectSampleRate, ChorusLine::kTypeNumber);
  EXPECT_EQ(chorus.Oscillator().Increment(), 95);  // Speed 16: 0.5 Hz
  chorus.SetParameter(kSpeedParameter, 64);
  EXPECT_EQ(chorus.Oscillator().Increment(), 380);
  chorus.SetParameter(kSpeedParameter, 0);  // the slowest the knob allows
  EXPECT_EQ(chorus.Speed(), 1);
  EXPECT_EQ(chorus.Oscillator().Increment(), 5);
}

TEST(ChorusLine, FullDepthAndFeedbackStayWithinSixteenBits) {
  ChorusLine chorus;
  Prepare(chorus, 64, 64);
  chorus.SetParameter(kSpeedParameter, 64);
  for (int32_t t = 0; t < 100000; ++t) {
    const int32_t out = chorus.ProcessSample((t / 50) % 2 ? 32767 : -32768);
    ASSERT_GE(out, -32768);
    ASSERT_LE(out, 32767);
  }
  EXPECT_TRUE(chorus.PeakLit());
}

}  // namespace
