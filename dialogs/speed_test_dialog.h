#pragma once
// The storage speed test: "Begin" writes a test file into the pool folder and reads it back, showing each
// pass's progress and speed, then the results notice.
#include <cstdint>

#include "audio/speed_test.h"
#include "platform/display.h"
#include "platform/window_system.h"

enum SpeedTestControl : uint16_t {
  kSpeedTestDone = 2,
  kSpeedTestBegin = 3,
};
inline constexpr int32_t kSpeedTestWidth = 220;
inline constexpr int32_t kSpeedTestHeight = 200;

// Runs until "Done": kSpeedTestDone, or 0 when the program is quitting or there is no display. `clock`
// times the passes (tests give a scripted one).
int32_t SpeedTestDialog(Display* display, Window& window, const SpeedTestInputs& inputs,
                        SpeedTest::Clock clock = {});
