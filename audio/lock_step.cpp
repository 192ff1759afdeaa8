#include "audio/lock_step.h"

template <typename Behind>
void AudioLockStep::WaitWhile(const WaitableCounter& partner, Behind behind) const {
  if (!out_.Running() || !in_.Running()) return;
  // At most one block, woken as soon as the partner finishes one; a stopping device ends the wait then.
  partner.WaitUntil([&] { return !behind() || !out_.Running() || !in_.Running(); },
                    out_.BufferMilliseconds());
}

void AudioLockStep::RenderBlockDone() {
  if (!enabled_.load(std::memory_order_relaxed)) return;
  playCount_.Add(1);
  WaitWhile(recordCount_, [this] { return RecordCount() < PlayCount(); });
}

void AudioLockStep::CaptureBlockDone() {
  if (!enabled_.load(std::memory_order_relaxed)) return;
  recordCount_.Add(1);
  if (PlayCount() > RecordCount()) return;
  WaitWhile(playCount_, [this] { return PlayCount() <= RecordCount(); });
}
