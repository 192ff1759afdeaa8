/*
 * Does the arithmetic of a controller lane: pen height to value, pen stroke to points, and event
 * list to one value per step. The three functions share no state. LaneSteps relies on the list
 * being ordered by tick.
 */
#include "project/controller_lane.h"

#include <algorithm>
#include <cstdlib>

int32_t LaneValueAt(int32_t y, int32_t bandTop) {
  // A pen 19 pixels below the top has height 19 and gives 19 * 64 / 38 = 32.
  const int32_t height = kLaneBandHeight - std::min(std::max(y - bandTop, 0), kLaneBandHeight);
  return height * ControllerList::kMaxValue / kLaneBandHeight;
}

std::vector<LanePoint> RampPoints(LanePoint from, LanePoint to) {
  if (to.y < from.y) std::swap(from, to);
  const int32_t dx = to.x - from.x;
  if (dx == 0) return {};
  const int32_t dy = to.y - from.y;
  // From (0, 0) to (4, 2), n is 4 and the steps are 65536 and 32768, so y runs 0, 0, 1, 1, 2. A
  // nonzero dx keeps n at 1 or more for the divisions.
  const int32_t n = std::max(std::abs(dx), std::abs(dy));
  const int64_t stepX = int64_t{dx} * 65536 / n, stepY = int64_t{dy} * 65536 / n;
  std::vector<LanePoint> points;
  points.reserve(static_cast<size_t>(n) + 1);
  int64_t x = int64_t{from.x} * 65536, y = int64_t{from.y} * 65536;
  for (int32_t i = 0; i <= n; ++i, x += stepX, y += stepY)
    points.push_back({static_cast<int32_t>(x >> 16), static_cast<int32_t>(y >> 16)});
  return points;
}

std::vector<LaneStep> LaneSteps(const ControllerList& list, uint8_t target, int32_t track, int32_t firstTick,
                                int32_t count) {
  const size_t n = static_cast<size_t>(std::max(count, 0));
  std::vector<LaneStep> steps(n, LaneStep{0, false});
  const auto tickOf = [firstTick](size_t step) {
    return firstTick + static_cast<int32_t>(step) * ControllerList::kTickStep;
  };
  int32_t held = 0;
  size_t step = 0;
  // The events are ordered by tick: one walk fills every step.
  for (const ControllerEvent& event : list.Events()) {
    if (event.target != target || event.track != track) continue;
    // The test for 0 comes first, since n - 1 would wrap.
    if (n == 0 || event.tick > tickOf(n - 1)) break;
    while (step < n && tickOf(step) < event.tick) steps[step++].value = held;
    // The event's own step is filled later, so the last of several events on one tick gives the
    // value.
    held = event.value;
    if (step < n && tickOf(step) == event.tick) steps[step].event = true;
  }
  while (step < n) steps[step++].value = held;
  return steps;
}
