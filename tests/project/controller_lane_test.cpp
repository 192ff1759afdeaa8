/*
 * Checks the arithmetic behind the controller lane: a pen height becomes a value, a drawn line
 * becomes a run of points, and stored events become one value per step. The last test fills a
 * ControllerList for LaneSteps to read.
 */
#include "project/controller_lane.h"

#include <gtest/gtest.h>

namespace {

TEST(ControllerLane, PenHeightsBecomeValuesWithinTheBand) {
  constexpr int32_t kBandTop = 140;
  // The value is held at 64 above the band and at 0 below it. In between it falls over 38 pixels
  // and is cut to a whole number: one pixel from the bottom, 64 / 38 = 1.68 gives 1.
  struct Case {
    int32_t y, value;
  } cases[] = {{kBandTop - 10, 64}, {kBandTop, 64}, {kBandTop + 19, 32}, {kBandTop + 37, 1}, {kBandTop + 38, 0},
               {kBandTop + 47, 0}};
  for (const Case& c : cases) EXPECT_EQ(LaneValueAt(c.y, kBandTop), c.value) << c.y;
}

TEST(ControllerLane, ARampWalksFromTheHigherPointOneStepPerPixel) {
  EXPECT_TRUE(RampPoints({50, 10}, {50, 40}).empty());  // vertical
  const std::vector<LanePoint> down = RampPoints({40, 30}, {10, 0});  // starts at the smaller y
  ASSERT_EQ(down.size(), 31u);
  EXPECT_EQ(down.front(), (LanePoint{10, 0}));
  EXPECT_EQ(down[15], (LanePoint{25, 15}));
  EXPECT_EQ(down.back(), (LanePoint{40, 30}));
  const std::vector<LanePoint> level = RampPoints({10, 5}, {14, 5});
  EXPECT_EQ(level, (std::vector<LanePoint>{{10, 5}, {11, 5}, {12, 5}, {13, 5}, {14, 5}}));
  // The longer side sets the count: 8 steps down make 9 points, and x gains a quarter pixel per
  // step.
  const std::vector<LanePoint> steep = RampPoints({0, 0}, {2, 8});
  ASSERT_EQ(steep.size(), 9u);
  EXPECT_EQ(steep[4], (LanePoint{1, 4}));
}

TEST(ControllerLane, EachStepHoldsTheLastValueAtOrBeforeIt) {
  ControllerList list;
  list.Set(17, 2, 0, 10);
  list.Set(17, 2, 180, 40);
  list.Set(18, 2, 120, 64);  // another target
  list.Set(17, 3, 120, 64);  // another track
  list.Set(17, 2, 600, 5);   // beyond the steps asked for
  // The event at tick 0 gives ticks 60 and 120 their value of 10, but neither counts as having an
  // event.
  const std::vector<LaneStep> steps = LaneSteps(list, 17, 2, 60, 5);  // ticks 60 .. 300
  ASSERT_EQ(steps.size(), 5u);
  const int32_t values[] = {10, 10, 40, 40, 40};
  const bool events[] = {false, false, true, false, false};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].value, values[i]) << i;
    EXPECT_EQ(steps[i].event, events[i]) << i;
  }
  EXPECT_EQ(LaneSteps(list, 17, 5, 0, 3)[2].value, 0);  // an empty lane
}

}  // namespace
