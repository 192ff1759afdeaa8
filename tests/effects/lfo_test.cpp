/*
 * Tests the low-frequency oscillator, which reads a sine table with a fixed-point phase of 32768
 * steps per entry. Init builds the table, SetRate turns hertz into a phase increment, and each
 * Step returns the interpolated value at the current phase before moving on. The tests cover table
 * values, interpolation, wrapping, extreme rates and refused sizes.
 */
#include "effects/lfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Lfo, TablesUseTheSinglePrecisionTwoPi) {
  Lfo bipolar, unipolar;
  ASSERT_TRUE(bipolar.Init(44100, 256, Lfo::Shape::kBipolar));
  ASSERT_TRUE(unipolar.Init(44100, 1024, Lfo::Shape::kUnipolar));
  struct Case {
    const Lfo& lfo;
    int32_t index, expected;
  } cases[] = {
      // The quarter-cycle entries fall just short of the peak, so they truncate to 32766.
      {bipolar, 0, 0},        {bipolar, 1, 804},      {bipolar, 64, 32766}, {bipolar, 128, 0},
      {bipolar, 192, -32766}, {bipolar, 255, -804},   {unipolar, 0, 16384}, {unipolar, 1, 16484},
      {unipolar, 256, 32766}, {unipolar, 512, 16383}, {unipolar, 768, 1},   {unipolar, 1023, 16283},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lfo.Entry(c.index), c.expected) << c.index;
  for (int32_t i = 0; i < 1024; ++i) {
    ASSERT_GE(unipolar.Entry(i), 1);
    ASSERT_LE(unipolar.Entry(i), 32767);
  }
}

TEST(Lfo, StepsInterpolateAndWrapAfterAWholeCycle) {
  Lfo lfo;
  ASSERT_TRUE(lfo.Init(44100, 256, Lfo::Shape::kBipolar));
  lfo.SetRate(0.5f);
  EXPECT_EQ(lfo.Increment(), 95);  // trunc(0.5 * 256 * 32768 / 44100)
  EXPECT_EQ(lfo.Step(), 0);        // a new oscillator starts at phase 0
  // With the step above this makes 1000 steps. Since a step reads before it advances, the next one
  // sees phase 1000 * 95.
  for (int32_t i = 1; i < 1000; ++i) lfo.Step();
  // Phase 95 000: index 2, fraction 29 464 between 1607 and 2410.
  EXPECT_EQ(lfo.Step(), 2329);
  // This brings the count to 88 301 steps and the phase to 8 388 595, 13 short of the full cycle
  // of 256 * 32768. One more step wraps it to 82.
  for (int32_t i = 1001; i < 88301; ++i) lfo.Step();
  EXPECT_EQ(lfo.CycleCount(), 0);
  lfo.Step();  // the 88 302nd step
  EXPECT_EQ(lfo.CycleCount(), 1);
  EXPECT_EQ(lfo.Phase(), 88302 * 95 - 256 * 32768);
}

TEST(Lfo, LastEntryInterpolatesTowardsTheFirst) {
  Lfo lfo;
  ASSERT_TRUE(lfo.Init(44100, 256, Lfo::Shape::kBipolar));
  // 255.5 entries per step: the second step reads halfway between entry 255 (-804) and entry 0 (0).
  lfo.SetRate(255.5f * 44100 / 256);
  lfo.Step();
  EXPECT_EQ(lfo.Step(), -402);
}

TEST(Lfo, AnyRateKeepsThePhaseInsideTheTable) {
  for (float hz : {1e9f, 44100.0f, 22050.0f, std::numeric_limits<float>::infinity()}) {
    Lfo lfo;
    ASSERT_TRUE(lfo.Init(44100, 256, Lfo::Shape::kBipolar));
    lfo.SetRate(hz);
    // At 44 100 Hz one step would span the whole table, so the increment has to be held below
    // that.
    EXPECT_LT(lfo.Increment(), 256 * 32768) << hz;
    for (int32_t i = 0; i < 1000; ++i) {
      const int32_t out = lfo.Step();
      ASSERT_LE(std::abs(out), 32767) << hz;
      ASSERT_GE(lfo.Phase(), 0);
      ASSERT_LT(lfo.Phase(), 256 * 32768);
    }
  }
  // A negative rate or one that is not a number stops the oscillator.
  for (float hz : {-3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Lfo lfo;
    ASSERT_TRUE(lfo.Init(44100, 256, Lfo::Shape::kBipolar));
    lfo.SetRate(hz);
    EXPECT_EQ(lfo.Increment(), 0) << hz;
  }
}

TEST(Lfo, RefusesTablesItCannotIndex) {
  Lfo lfo;
  EXPECT_FALSE(lfo.Init(44100, 1, Lfo::Shape::kBipolar));
  EXPECT_FALSE(lfo.Init(44100, Lfo::kMaxEntries + 1, Lfo::Shape::kBipolar));
  // After a refused Init the oscillator stays silent and reads no table.
  EXPECT_EQ(lfo.Step(), 0);
}

}  // namespace
