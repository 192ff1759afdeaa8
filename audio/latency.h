#pragma once
#include <cstdint>

#include "foundation/preference_sections.h"

// The measured delay from the output back to the input, in sample frames at 44 100 Hz. Until the
// preferences or a calibration set it, it is the whole output ring of the built-in geometry.
constexpr int32_t kDefaultLatencyFrames = kBuiltInLatencyFrames;

int32_t LatencyFrames();
void SetLatencyFrames(int32_t frames);
int32_t LatencyMilliseconds();
void SetLatencyMilliseconds(int32_t milliseconds);
// Whole output buffers of `bufferSize` bytes that fit in `milliseconds`.
int32_t BuffersForMilliseconds(int32_t milliseconds, int32_t bufferSize);
