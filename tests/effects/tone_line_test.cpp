/*
 * Checks a three-band tone control through both of its paths. ProcessBlock applies the input level
 * and saturates, while ProcessSample does neither. MakeTone calls Init and then sets the three
 * gains, where 32 is unity and 64 doubles a band. Steady and alternating inputs then show which
 * band each gain weighs.
 */
#include "effects/tone_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kBassParameter = 1, kMiddleParameter = 2, kTrebleParameter = 3;

std::unique_ptr<ToneLine> MakeTone(int32_t bass, int32_t middle, int32_t treble) {
  auto tone = std::make_unique<ToneLine>();
  tone->Init(kEffectSampleRate, ToneLine::kTypeNumber);
  tone->SetParameter(kBassParameter, bass);
  tone->SetParameter(kMiddleParameter, middle);
  tone->SetParameter(kTrebleParameter, treble);
  return tone;
}

TEST(ToneLine, UnityGainsDelayTheLevelledInputByThreeSamples) {
  const auto tone = MakeTone(32, 32, 32);
  EXPECT_EQ(tone->Mix(), 64);
  int16_t block[] = {1000, -2000, 3000, 400, 5, -32768, 0, 0, 0};
  tone->ProcessBlock(block, 9);
  // InputLevel 48: each sample times 3/4.
  EXPECT_EQ(std::vector<int16_t>(block, block + 9),
            (std::vector<int16_t>{0, 0, 0, 750, -1500, 2250, 300, 3, -24576}));
}

// At unity the steady 1000 splits into 972 low, 24 middle and 4 high. Bass 64 adds the low share
// again, giving 1972, and 16/64/64 gives 486 + 48 + 8 = 542.
TEST(ToneLine, EachGainWeighsItsBand) {
  // A steady input lies in the low band, short of a few steps that the truncating one-poles never close;
  // an alternating one lies mostly in the high band.
  struct Case {
    int32_t bass, middle, treble;
    int32_t steady;
  } cases[] = {
      {64, 32, 32, 1972}, {0, 32, 32, 28}, {32, 0, 32, 976}, {32, 32, 0, 996}, {16, 64, 64, 542},
  };
  for (const Case& c : cases) {
    const auto tone = MakeTone(c.bass, c.middle, c.treble);
    int32_t out = 0;
    for (int32_t t = 0; t < 2000; ++t) out = tone->ProcessSample(1000);
    EXPECT_EQ(out, c.steady) << c.bass << "/" << c.middle << "/" << c.treble;
  }
  // Takes the largest output, since the sign flips with each sample and the last value alone would
  // say little.
  auto alternating = [](int32_t treble) {
    const auto tone = MakeTone(32, 32, treble);
    int32_t largest = 0;
    for (int32_t t = 0; t < 2000; ++t) largest = std::max(largest, tone->ProcessSample(t % 2 ? 1000 : -1000));
    return largest;
  };
  EXPECT_GT(alternating(64), 1800);
  EXPECT_LT(alternating(0), 300);
}

TEST(ToneLine, BlockSaturatesThroughThePeakIndicator) {
  const auto tone = MakeTone(64, 32, 32);
  tone->ApplyControl(kInputFaderId, 64);
  int16_t block[2000];
  for (int16_t& s : block) s = 30000;
  // The block is long enough for the low band to settle, so its last sample shows the full
  // doubling.
  tone->ProcessBlock(block, 2000);
  EXPECT_EQ(block[1999], 32767);  // twice 30000
  EXPECT_TRUE(tone->PeakLit());
  EXPECT_GT(tone->ProcessSample(30000), 32767);  // unsaturated for the aux buses
}

TEST(ToneLine, KnobsSetTheGains) {
  ToneLine tone;
  // Control ids are not parameter ids: control 3 is Bass, while parameter 3 is Treble.
  tone.ApplyControl(3, 10);
  tone.ApplyControl(4, 20);
  tone.ApplyControl(5, 99);
  EXPECT_EQ(tone.Bass(), 10);
  EXPECT_EQ(tone.Middle(), 20);
  EXPECT_EQ(tone.Treble(), 64);
}

}  // namespace
