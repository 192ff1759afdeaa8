#pragma once
#include <atomic>
#include <cstdint>

#include "audio/wave_devices.h"
#include "platform/waitable_counter.h"

// Keeps the render and capture threads completing their blocks alternately, one output block per input
// block, so the distance between what is played and what is recorded stays constant. A thread waits at
// most one block, and only while both devices run: a missing, paused or stopping partner never hangs it.
// The waiting thread sleeps until its partner finishes a block.
class AudioLockStep {
 public:
  AudioLockStep(const WaveOutDevice& out, const WaveInDevice& in) : out_(out), in_(in) {}

  // The "SyncThreads" option.
  void SetEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }
  // Called by the render callback after each block.
  void RenderBlockDone();
  // Called by the capture callback after each block.
  void CaptureBlockDone();

  int32_t PlayCount() const { return playCount_.Load(); }
  int32_t RecordCount() const { return recordCount_.Load(); }

 private:
  // Waits while `behind` holds, until the partner's counter moves it on.
  template <typename Behind>
  void WaitWhile(const WaitableCounter& partner, Behind behind) const;

  const WaveOutDevice& out_;
  const WaveInDevice& in_;
  std::atomic<bool> enabled_{false};
  WaitableCounter playCount_;
  WaitableCounter recordCount_;
};
