/*
 * Reads and sleeps on the steady clock, and offers both as the one shared TimeSource that
 * SystemTime returns.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

#include "platform/time_source.h"
#include "platform/wake_signal.h"

uint32_t MillisecondClock() {
  using namespace std::chrono;
  // The cast keeps the low 32 bits, so the count restarts after about 49.7 days; unsigned
  // subtraction still gives shorter intervals correctly across the wrap.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int64_t MicrosecondClock() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void SleepMilliseconds(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Waits in 1 ms steps of this source's own Sleep, so an overridden Sleep also governs the wait.
bool TimeSource::WaitForSignal(WakeSignal& signal, int milliseconds) {
  for (int waited = 0; waited < milliseconds && !signal.Wait(0); ++waited) Sleep(1);
  return signal.Wait(0);
}

namespace {
class SystemTimeSource final : public TimeSource {
 public:
  uint32_t Milliseconds() override { return MillisecondClock(); }
  void Sleep(int milliseconds) override { SleepMilliseconds(milliseconds); }
  bool WaitForSignal(WakeSignal& signal, int milliseconds) override { return signal.Wait(milliseconds); }
};
}  // namespace

TimeSource& SystemTime() {
  static SystemTimeSource time;
  return time;
}
