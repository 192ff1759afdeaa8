#pragma once
// A controller lane as the controllers dialog edits and draws it: a band of 38 pixels whose height gives
// values 0..64, the line tool's ramp between two pen points, and the value the lane holds at each step.
#include <cstdint>
#include <vector>

#include "project/controllers.h"

inline constexpr int32_t kLaneBandHeight = 38;

struct LanePoint {
  int32_t x = 0, y = 0;
  bool operator==(const LanePoint&) const = default;
};

// The value of a pen at `y` over a band whose top (value 64) is `bandTop`: its height above the band's
// bottom, limited to the band, as a share of 64 (truncated).
int32_t LaneValueAt(int32_t y, int32_t bandTop);

// The points the line tool writes between two pen points: from the one with the smaller y (the first when
// both are level) to the other, one step per pixel of the longer side, in 16.16 fixed point; none when the
// line is vertical.
std::vector<LanePoint> RampPoints(LanePoint from, LanePoint to);

struct LaneStep {
  int32_t value;  // of the last event of the lane at or before the step; 0 before the first
  bool event;     // an event lies at the step
};
// The lane at `count` steps of 60 ticks from `firstTick` (a multiple of 60).
std::vector<LaneStep> LaneSteps(const ControllerList& list, uint8_t target, int32_t track, int32_t firstTick,
                                int32_t count);
