#pragma once
#include <atomic>
#include <cstdint>

#include "audio/wave_devices.h"

// Keeps the render and capture threads completing their blocks alternately, one output block per input
// block, so the distance between what is played and what is recorded stays constant. A thread waits at
// most one block, and only while both devices run: a missing, paused or stopping partner never hangs it.
class AudioLockStep {
 public:
  AudioLockStep(const WaveOutDevice& out, const WaveInDevice& in) : out_(out), in_(in) {}

  // The "SyncThreads" option.
  void SetEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }
  // Called by the render callback after each block.
  void RenderBlockDone();
  // Called by the capture callback after each block.
  void CaptureBlockDone();

  int32_t PlayCount() const { return playCount_.load(std::memory_order_relaxed); }
  int32_t RecordCount() const { return recordCount_.load(std::memory_order_relaxed); }

 private:
  template <typename Behind>
  void WaitWhile(Behind behind) const;

  const WaveOutDevice& out_;
  const WaveInDevice& in_;
  std::atomic<bool> enabled_{false};
  std::atomic<int32_t> playCount_{0};
  std::atomic<int32_t> recordCount_{0};
};
