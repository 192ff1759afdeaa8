#include "audio/lock_step.h"

#include <chrono>
#include <thread>

template <typename Behind>
void AudioLockStep::WaitWhile(Behind behind) const {
  const int32_t limit = out_.BufferMilliseconds();
  for (int32_t waited = 0; waited < limit && behind() && out_.Running() && in_.Running(); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void AudioLockStep::RenderBlockDone() {
  if (!enabled_.load(std::memory_order_relaxed)) return;
  playCount_.fetch_add(1, std::memory_order_relaxed);
  WaitWhile([this] { return RecordCount() < PlayCount(); });
}

void AudioLockStep::CaptureBlockDone() {
  if (!enabled_.load(std::memory_order_relaxed)) return;
  recordCount_.fetch_add(1, std::memory_order_relaxed);
  if (PlayCount() > RecordCount()) return;
  WaitWhile([this] { return PlayCount() <= RecordCount(); });
}
