/*
 * Checks that a tremolo's Speed sets its oscillator and that the table value scales the level.
 * Init comes first, then the controls, then ProcessBlock, which overwrites the samples in place.
 * Input level 64 is unity, so outputs can be worked directly from the table.
 */
#include "effects/tremolo_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kSpeedParameter = 1, kSpeedControl = 2;

TEST(TremoloLine, SpeedSetsTheOscillatorRate) {
  TremoloLine tremolo;
  tremolo.Init(kEffectSampleRate, TremoloLine::kTypeNumber);
  // The increment counts 1/32768 of a table entry: 8 * 256 * 32768 / 44100 = 1521.7, cut to 1521.
  EXPECT_EQ(tremolo.Oscillator().Increment(), 1521);  // Speed 32: 8 Hz over 256 entries
  struct Case {
    int32_t value, speed, increment;
  } cases[] = {{0, 1, 47}, {32, 32, 1521}, {64, 64, 3043}, {99, 64, 3043}};
  for (const Case& c : cases) {
    tremolo.SetParameter(kSpeedParameter, c.value);
    EXPECT_EQ(tremolo.Speed(), c.speed) << c.value;
    EXPECT_EQ(tremolo.Oscillator().Increment(), c.increment) << c.value;
  }
  tremolo.ApplyControl(kSpeedControl, -7);
  EXPECT_EQ(tremolo.Speed(), 1);
}

TEST(TremoloLine, SwingsFromSilenceToFullLevel) {
  TremoloLine tremolo;
  tremolo.Init(kEffectSampleRate, TremoloLine::kTypeNumber);
  tremolo.ApplyControl(kInputFaderId, 64);
  EXPECT_EQ(tremolo.Mix(), 64);
  // One 8 Hz cycle of a steady 20000: the first sample reads table entry 0 (16384), half level.
  std::vector<int16_t> block(5513, 20000);
  tremolo.ProcessBlock(block.data(), static_cast<int32_t>(block.size()));
  EXPECT_EQ(block[0], 10000);
  EXPECT_EQ(*std::min_element(block.begin(), block.end()), 0);  // 20000 * 1 / 32768
  EXPECT_GE(*std::max_element(block.begin(), block.end()), 19990);
  EXPECT_LE(*std::max_element(block.begin(), block.end()), 19999);  // 20000 * 32767 / 32768
  EXPECT_FALSE(tremolo.PeakLit());
}

TEST(TremoloLine, MixKeepsADryShare) {
  TremoloLine tremolo;
  tremolo.Init(kEffectSampleRate, TremoloLine::kTypeNumber);
  tremolo.ApplyControl(kInputFaderId, 64);
  tremolo.ApplyControl(kMixFaderId, 32);
  int16_t block[] = {20000, -32768};
  tremolo.ProcessBlock(block, 2);
  EXPECT_EQ(block[0], 15000);  // half of 20000 plus half of 10000
  // The oscillator is still in entry 0, so this is about -16384 dry plus -8192 wet.
  EXPECT_LT(block[1], -24000);
}

}  // namespace
