#pragma once
#include <cstdint>

class WakeSignal;

// The millisecond clock, sleep and wait that pacing code uses; tests give a scripted one.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual uint32_t Milliseconds() = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Until the signal is raised, at most `milliseconds`; true when it is raised (it stays raised). This one
  // sleeps a millisecond at a time, so a scripted clock moves while it waits.
  virtual bool WaitForSignal(WakeSignal& signal, int milliseconds);
};

// The real monotonic clock.
TimeSource& SystemTime();
