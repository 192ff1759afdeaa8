#pragma once
#include <cstdint>

// Milliseconds on a monotonic clock; wraps like a 32-bit tick counter.
uint32_t MillisecondClock();

void SleepMilliseconds(int milliseconds);
