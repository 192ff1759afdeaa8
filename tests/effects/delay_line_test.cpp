/*
 * Feeds a delay line impulses, constants and a repeating ramp, and compares its output with echoes
 * worked out by hand. Most tests call Init first, which gives the line its buffer, then set the
 * delay, feedback or filter and run samples through one by one. Output depends on the earlier
 * calls, because the buffer and its position carry over from sample to sample.
 */
#include "effects/delay_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/xml_keys.h"

namespace {

// The delay has two numbers because it is set on two scales: SetParameter takes a controller
// value, where 64 means 1000 ms, and ApplyControl takes the milliseconds themselves.
constexpr int32_t kDelayParameter = 1, kFeedbackParameter = 2;
constexpr int32_t kDelayControl = 2, kFilterControl = 4;

// The wet output for an impulse of `amplitude` followed by silence.
std::vector<int32_t> ImpulseResponse(DelayLine& delay, int32_t amplitude, int32_t length) {
  std::vector<int32_t> out;
  for (int32_t t = 0; t < length; ++t) out.push_back(delay.ProcessSample(t == 0 ? amplitude : 0));
  return out;
}

TEST(DelayLine, LengthFollowsTheDelayInMilliseconds) {
  struct Case {
    int32_t storedDelay, delay, length;
  } cases[] = {{500, 500, 22050}, {1000, 1000, 44100}, {1500, 1000, 44100}, {1, 1, 44}, {0, 1, 44}};
  for (const Case& c : cases) {
    DelayLine delay;
    const XmlDocNode node = XmlDocNode::CreateTop(u"Effect", false);
    XmlSetInt(node, "Delay", c.storedDelay);
    delay.LoadSettings(node);
    delay.Init(kEffectSampleRate, DelayLine::kTypeNumber);
    EXPECT_EQ(delay.Delay(), c.delay) << c.storedDelay;
    EXPECT_EQ(delay.DelayLength(), c.length) << c.storedDelay;
  }
  DelayLine delay;
  delay.Init(kEffectSampleRate, DelayLine::kTypeNumber);
  EXPECT_EQ(delay.DelayLength(), 22050);  // the default 500 ms
}

TEST(DelayLine, ControllerMapsZeroToOneMillisecondAndTopToOneSecond) {
  DelayLine delay;
  delay.Init(kEffectSampleRate, DelayLine::kTypeNumber);
  delay.SetParameter(kDelayParameter, 0);
  EXPECT_EQ(delay.Delay(), 1);
  EXPECT_EQ(delay.DelayLength(), 44);
  delay.SetParameter(kDelayParameter, 64);
  EXPECT_EQ(delay.Delay(), 1000);
  // Half the controller range is half a second: 32 * 1000 / 64 = 500.
  delay.SetParameter(kDelayParameter, 32);
  EXPECT_EQ(delay.Delay(), 500);
}

TEST(DelayLine, EchoesRepeatEveryLengthScaledByFeedback) {
  DelayLine delay;
  delay.Init(kEffectSampleRate, DelayLine::kTypeNumber);
  delay.SetParameter(kDelayParameter, 0);  // D = 44: the echo comes D - 1 samples late
  delay.SetParameter(kFeedbackParameter, 32);
  const std::vector<int32_t> out = ImpulseResponse(delay, 10000, 200);
  std::vector<int32_t> expected(200, 0);
  // The first echo has the full amplitude; feedback 32 of 64 halves the later ones, which follow
  // 44 samples apart. The next would fall at 219, past the end.
  expected[43] = 10000;
  expected[87] = 5000;
  expected[131] = 2500;
  expected[175] = 1250;
  EXPECT_EQ(out, expected);
}

TEST(DelayLine, WithoutFeedbackThereIsOneEcho) {
  DelayLine delay;
  delay.Init(kEffectSampleRate, DelayLine::kTypeNumber);
  delay.SetParameter(kDelayParameter, 0);
  delay.SetParameter(kFeedbackParameter, 0);
  const std::vector<int32_t> out = ImpulseResponse(delay, -20000, 200);
  std::vector<int32_t> expected(200, 0);
  expected[43] = -20000;
  EXPECT_EQ(out, expected);
}

TEST(DelayLine, BelowFullBrightnessTheEchoIsLowPassed) {
  DelayLine delay;
  delay.Init(kEffectSampleRate, DelayLine::kTypeNumber);
  delay.SetParameter(kDelayParameter, 0);
  delay.SetParameter(kFeedbackParameter, 0);
  delay.ApplyControl(kFilterControl, 63);
  EXPECT_EQ(delay.FilterCoefficient(), 16128);
  const std::vector<int32_t> out = ImpulseResponse(delay, 10000, 46);
  EXPECT_EQ(out[42], 0);
  EXPECT_EQ(out[43], 4921);  // 10000 * 16128 >> 15
  // The shift rounds negative values down: -2422.05 becomes -2423, and 4921 - 2423 = 2498.
  EXPECT_EQ(out[44], 2498);  // 4921 + ((0 - 4921) * 16128 >> 15)
}

TEST(DelayLine, ShorteningTheDelayWhileRunningStaysInsideTheBuffer) {
  DelayLine delay;
  delay.Init(kEffectSampleRate, DelayLine::kTypeNumber);
  delay.SetParameter(kFeedbackParameter, 0);
  delay.ApplyControl(kDelayControl, 1000);
  for (int32_t t = 0; t < 30000; ++t) delay.ProcessSample(1000);
  delay.ApplyControl(kDelayControl, 1);  // the write position is far beyond the new length
  std::vector<int32_t> input, out;
  for (int32_t t = 0; t < 20000; ++t) {
    // The ramp gives neighbouring samples different values, so a read at a wrong offset shows.
    input.push_back(t % 3000);
    out.push_back(delay.ProcessSample(input.back()));
  }
  // The first 43 outputs still come from the old contents, so the comparison starts after them.
  for (int32_t t = 50; t < 20000; ++t) ASSERT_EQ(out[t], input[t - 43]) << t;
}

TEST(DelayLine, WithoutBufferOnlyTheDryShareRemains) {
  DelayLine delay;  // never initialised
  EXPECT_EQ(delay.ProcessSample(1000), 0);
  delay.ApplyControl(kInputFaderId, 64);
  // With no buffer the wet part is 0, so at the mix left at its default half of the input remains.
  int16_t block[2] = {1000, -1000};
  delay.ProcessBlock(block, 2);
  EXPECT_EQ(block[0], 500);
  EXPECT_EQ(block[1], -500);
}

TEST(DelayLine, ResetRewindsButKeepsTheContents) {
  DelayLine delay;
  delay.Init(kEffectSampleRate, DelayLine::kTypeNumber);
  delay.SetParameter(kDelayParameter, 0);
  delay.SetParameter(kFeedbackParameter, 0);
  for (int32_t t = 0; t < 10; ++t) delay.ProcessSample(100 + t);
  // The ten inputs 100 to 109 lie at positions 0 to 9. After the rewind the next sample is written
  // at 0 while the read is one ahead, which is also why an echo comes D - 1 samples late.
  delay.Reset();
  // The read position is now 1, where the second input went.
  EXPECT_EQ(delay.ProcessSample(0), 101);
}

}  // namespace
