/*
 * Checks a reverb built from parallel feedback combs followed by a three-band tone filter. Delay
 * sets the comb lengths and HallSize the feedback gains, and both are compared with worked numbers
 * after Init or SetParameter. ProcessSample is then followed through an impulse, a sudden
 * shortening of the combs and a long steady input. Stored settings are loaded before Init, which
 * must cope with values outside the knob ranges.
 */
#include "effects/reverb_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "foundation/xml_keys.h"

namespace {

// Parameter ids go to SetParameter and control ids to ApplyControl; the two number spaces are
// separate.
constexpr int32_t kDelayParameter = 1, kHallSizeParameter = 2;
constexpr int32_t kFilterControl = 4;

std::vector<int32_t> Lengths(const ReverbLine& reverb) {
  std::vector<int32_t> lengths;
  for (int32_t i = 0; i < ReverbLine::kCombs; ++i) lengths.push_back(reverb.CombLength(i));
  return lengths;
}

std::vector<int32_t> Gains(const ReverbLine& reverb) {
  std::vector<int32_t> gains;
  for (int32_t i = 0; i < ReverbLine::kCombs; ++i) gains.push_back(reverb.CombGain(i));
  return gains;
}

TEST(ReverbLine, CombsSpreadOverAnOctaveAndDecayAlike) {
  ReverbLine reverb;
  reverb.Init(kEffectSampleRate, ReverbLine::kTypeNumber);  // Delay 32, HallSize 32
  // 32 ms at 44100 Hz is 1411 samples, and comb i is shorter by 2^(-i/8), so comb 7 has 1411 *
  // 0.545 = 769. Shorter combs recirculate more often, so their gains lie closer to 4096 and all
  // die away at the same pace.
  EXPECT_EQ(Lengths(reverb), (std::vector<int32_t>{1411, 1293, 1186, 1088, 997, 914, 838, 769}));
  EXPECT_EQ(Gains(reverb), (std::vector<int32_t>{3297, 3357, 3413, 3465, 3513, 3559, 3600, 3639}));

  reverb.SetParameter(kDelayParameter, 64);
  reverb.SetParameter(kHallSizeParameter, 64);
  // Parameter value 64 reaches the top of the delay range, 250 ms, which is 11025 samples.
  EXPECT_EQ(reverb.Delay(), 250);
  EXPECT_EQ(reverb.CombLength(0), 11025);
  EXPECT_EQ(reverb.CombLength(7), 6011);
  EXPECT_EQ(reverb.CombGain(0), 3809);

  reverb.SetParameter(kDelayParameter, 0);  // would be 0 ms: every comb empty
  EXPECT_EQ(reverb.Delay(), 1);
  EXPECT_EQ(reverb.CombLength(0), 44);
  EXPECT_GT(reverb.CombLength(7), 0);
}

TEST(ReverbLine, StoredValuesAreLimitedToTheKnobs) {
  ReverbLine reverb;
  const XmlDocNode node = XmlDocNode::CreateTop(u"Effect", false);
  XmlSetInt(node, "Delay", 300);
  XmlSetInt(node, "HallSize", 90);  // would feed back with a gain above 1
  reverb.LoadSettings(node);
  reverb.Init(kEffectSampleRate, ReverbLine::kTypeNumber);
  EXPECT_EQ(reverb.Delay(), 250);
  EXPECT_EQ(reverb.HallSize(), 64);
  // Gains are scaled by 4096, so staying below it makes each pass round a comb quieter than the
  // last.
  for (int32_t gain : Gains(reverb)) EXPECT_LT(gain, 4096);
}

TEST(ReverbLine, ImpulseReturnsOncePerCombLengthScaledByItsGain) {
  ReverbLine reverb;
  reverb.Init(kEffectSampleRate, ReverbLine::kTypeNumber);
  const std::vector<int32_t> lengths = {1411, 1293, 1186, 1088, 997, 914, 838, 769};
  const std::vector<int32_t> gains = {3297, 3357, 3413, 3465, 3513, 3559, 3600, 3639};
  constexpr int32_t kSamples = 3000, kAmplitude = 8000;
  // Comb i hands the impulse back after every length[i] samples, scaled by gain[i] each time; the output
  // is the mean of the combs, three samples late through the unity-gain tone filter.
  std::vector<int32_t> sum(kSamples, 0);
  for (int32_t i = 0; i < ReverbLine::kCombs; ++i) {
    int32_t v = kAmplitude;
    // For comb 7, 8000 returns at sample 769, then (3639 * 8000) >> 12 = 7107 at 1538 and 6314 at
    // 2307. The first return is not scaled, because the gain applies only on the way back in.
    for (int32_t t = lengths[i]; t < kSamples; t += lengths[i]) {
      sum[t] += v;
      v = (gains[i] * v) >> 12;
    }
  }
  for (int32_t t = 0; t < kSamples; ++t) {
    // The combs are summed before the shift, so rounding happens once. The first echo is 8000 >> 3
    // = 1000, heard at sample 769 + 3 = 772.
    const int32_t expected = t >= 3 ? sum[t - 3] >> 3 : 0;
    ASSERT_EQ(reverb.ProcessSample(t == 0 ? kAmplitude : 0), expected) << t;
  }
}

TEST(ReverbLine, ShorteningTheCombsWhileRunningStaysInsideTheBuffers) {
  ReverbLine reverb;
  reverb.Init(kEffectSampleRate, ReverbLine::kTypeNumber);
  // Comb 0 grows to 11025 samples here and drops to 44 below, while the read positions are still
  // far into the buffers.
  reverb.SetParameter(kDelayParameter, 64);
  for (int32_t t = 0; t < 10000; ++t) reverb.ProcessSample(t % 100 < 50 ? 20000 : -20000);
  reverb.SetParameter(kDelayParameter, 0);  // every position is now beyond its comb's length
  for (int32_t t = 0; t < 10000; ++t) {
    const int32_t out = reverb.ProcessSample(t % 100 < 50 ? 20000 : -20000);
    ASSERT_LE(std::abs(out), 32768);
  }
}

TEST(ReverbLine, FilterSelectorChoosesWhichGainTheKnobEdits) {
  ReverbLine reverb;
  reverb.Init(kEffectSampleRate, ReverbLine::kTypeNumber);
  reverb.ApplyControl(kFilterControl, 20);
  EXPECT_EQ(reverb.HiPassFreq(), 20);
  // The selector toggles whatever value it is given: the same 0 selects the low pass here and the
  // high pass again below.
  reverb.ApplyControl(ReverbLine::kFilterSelectorId, 0);
  EXPECT_TRUE(reverb.LowPassSelected());
  reverb.ApplyControl(kFilterControl, 10);
  EXPECT_EQ(reverb.LoPassFreq(), 10);
  EXPECT_EQ(reverb.HiPassFreq(), 20);
  reverb.ApplyControl(ReverbLine::kFilterSelectorId, 0);
  EXPECT_FALSE(reverb.LowPassSelected());
}

// The output after a long steady input, with the tone filter's outer gains as given.
int32_t SteadyOutput(int32_t loPass, int32_t hiPass) {
  ReverbLine reverb;
  const XmlDocNode node = XmlDocNode::CreateTop(u"Effect", false);
  XmlSetInt(node, "Delay", 32);
  XmlSetInt(node, "HallSize", 32);
  XmlSetInt(node, "LoPassFreq", loPass);
  XmlSetInt(node, "HiPassFreq", hiPass);
  reverb.LoadSettings(node);
  reverb.Init(kEffectSampleRate, ReverbLine::kTypeNumber);
  int32_t out = 0;
  // The longest comb is passed about 70 times, enough for its feedback sum to settle near 1000 /
  // (1 - 3297 / 4096), about 5126.
  for (int32_t t = 0; t < 100000; ++t) out = reverb.ProcessSample(1000);
  return out;
}

TEST(ReverbLine, SilentOuterBandsLeaveOnlyTheMiddle) {
  EXPECT_GT(SteadyOutput(32, 32), 4000);  // a steady tail lies in the low band
  EXPECT_LT(std::abs(SteadyOutput(0, 0)), 200);
}

}  // namespace
