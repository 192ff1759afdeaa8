/*
 * Checks a distortion curve against values worked out by hand, first its clipping knee, then
 * single samples, then whole blocks. The level control sets the knee and the drive control the
 * gain before it; the input fader scales a block before the curve, and the mix has no effect.
 */
#include "effects/distortion_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kLevelControl = 2, kDriveControl = 6;

TEST(DistortionLine, KneeFallsWithLevel) {
  struct Case {
    int32_t level, knee;
  } cases[] = {{0, 32767}, {16, 24370}, {32, 11264}, {48, 5363}, {64, 4208}};
  for (const Case& c : cases) EXPECT_EQ(DistortionLine::Knee(c.level), c.knee) << c.level;
  DistortionLine overdrive;
  EXPECT_EQ(overdrive.KneeLevel(), 11264);
  overdrive.ApplyControl(kLevelControl, 64);
  EXPECT_EQ(overdrive.KneeLevel(), 4208);
  overdrive.ApplyControl(kDriveControl, 0);
  EXPECT_EQ(overdrive.KneeLevel(), 4208);
}

TEST(DistortionLine, DefaultCurve) {
  // Drive 32 (gain 1.5), knee 11264: boosted by (32768 - k) / 32768, clipped at +-k, boosted again.
  DistortionLine overdrive;
  overdrive.Init(kEffectSampleRate, DistortionLine::kTypeNumber);
  // 1000 becomes 1500, plus 984 is 2484, plus 1630 is 4114. 10000 is clipped to 11264 and gains
  // 7392, giving 18656. -1 ends at -7 because the shifts round down: -2, -4, -7.
  struct Case {
    int32_t in, out;
  } cases[] = {{0, 0}, {100, 410}, {1000, 4114}, {10000, 18656}, {-10000, -18656}, {-1, -7}, {32767, 18656}};
  for (const Case& c : cases) EXPECT_EQ(overdrive.ProcessSample(c.in), c.out) << c.in;
}

TEST(DistortionLine, LowestLevelClipsOnlyAtFullScale) {
  DistortionLine overdrive;
  overdrive.ApplyControl(kLevelControl, 0);
  overdrive.ApplyControl(kDriveControl, 0);
  // The curve is a straight line but for the shifts rounding negative values down twice.
  struct Case {
    int32_t in, out;
  } cases[] = {{20000, 20000}, {32767, 32767}, {-20000, -20002}, {-32767, -32768}, {-32768, -32768}};
  for (const Case& c : cases) EXPECT_EQ(overdrive.ProcessSample(c.in), c.out) << c.in;
  // Drive 64 doubles the input: 16383 gives 32766, while 20000 would give 40000 and is clipped.
  overdrive.ApplyControl(kDriveControl, 64);
  EXPECT_EQ(overdrive.ProcessSample(16383), 32766);
  EXPECT_EQ(overdrive.ProcessSample(20000), 32767);
  // Doubled, this is 2^31, one more than int32_t holds; the result must still be the positive
  // limit.
  EXPECT_EQ(overdrive.ProcessSample(1 << 30), 32767);
  EXPECT_FALSE(overdrive.PeakLit());
}

TEST(DistortionLine, BlockIsAllWetWhateverTheMix) {
  DistortionLine overdrive;
  overdrive.Init(kEffectSampleRate, DistortionLine::kTypeNumber);
  EXPECT_EQ(overdrive.Mix(), 32);
  overdrive.ApplyControl(kInputFaderId, 64);
  for (int32_t mix : {0, 32, 64}) {
    overdrive.ApplyControl(kMixFaderId, mix);
    int16_t block[] = {1000, -10000};
    overdrive.ProcessBlock(block, 2);
    EXPECT_EQ(block[0], 4114) << mix;
    EXPECT_EQ(block[1], -18656) << mix;
  }
  // Half the level halves the input before the curve, so 2000 gives what 1000 gave at full level.
  overdrive.ApplyControl(kInputFaderId, 32);
  int16_t block[] = {2000};
  overdrive.ProcessBlock(block, 1);
  EXPECT_EQ(block[0], 4114);
}

}  // namespace
