#include "effects/three_band_eq.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(ThreeBandEq, CoefficientsComeFromTheCrossovers) {
  ThreeBandEq eq;
  eq.Init(880, 5000, 44100);
  EXPECT_EQ(eq.LowCoefficient(), 4105);    // trunc(sin(pi * 880 / 44100) * 65536)
  EXPECT_EQ(eq.HighCoefficient(), 22852);  // trunc(sin(pi * 5000 / 44100) * 65536)
}

TEST(ThreeBandEq, UnityGainsGiveTheInputThreeSamplesLate) {
  ThreeBandEq eq;
  eq.Init(880, 5000, 44100);
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> sample(-32768, 32767);
  std::vector<int32_t> input;
  for (int32_t i = 0; i < 5000; ++i) {
    input.push_back(sample(random));
    const int32_t out = eq.Process(input.back());
    ASSERT_EQ(out, i >= 3 ? input[i - 3] : 0) << i;
  }
}

TEST(ThreeBandEq, GainsWeighTheBands) {
  // A steady input settles in the low band; the one-pole steps stall once they round to 0, so each stage
  // of the low chain ends 7 below the one before it and the high chain 1 below.
  struct Case {
    int32_t low, middle, high, expected;
  } cases[] = {
      {32, 0, 0, 9972}, {0, 32, 0, 24}, {0, 0, 32, 4}, {64, 32, 32, 19972}, {16, 0, 0, 4986},
  };
  for (const Case& c : cases) {
    ThreeBandEq eq;
    eq.Init(880, 5000, 44100);
    eq.SetGains(c.low, c.middle, c.high);
    int32_t out = 0;
    for (int32_t i = 0; i < 4000; ++i) out = eq.Process(10000);
    EXPECT_EQ(out, c.expected) << c.low << "/" << c.middle << "/" << c.high;
  }
}

}  // namespace
