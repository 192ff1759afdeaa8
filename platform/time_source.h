#pragma once
#include <cstdint>

// The millisecond clock and sleep that pacing code uses; tests give a scripted one.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual uint32_t Milliseconds() = 0;
  virtual void Sleep(int milliseconds) = 0;
};

// The real monotonic clock.
TimeSource& SystemTime();
