#pragma once
#include <cstdint>

// Milliseconds on a monotonic clock; wraps like a 32-bit tick counter.
uint32_t MillisecondClock();
// Microseconds on the same monotonic clock, for timing short work; 64 bits, so it never wraps.
int64_t MicrosecondClock();

void SleepMilliseconds(int milliseconds);
