/*
 * Collects thumbnail pairs and writes them in batches; the last, partly filled batch needs its own
 * WritePendingPairs call.
 */
#include "pool/recording_clip.h"

bool RecordingClip::AddPair(ThumbnailPair pair) {
  bool ok = true;
  if (pendingCount == kPendingPairs) ok = WritePendingPairs();
  pendingPairs[pendingCount++] = pair;
  return ok;
}

bool RecordingClip::WritePendingPairs() {
  const size_t count = static_cast<size_t>(pendingCount);
  // Reset before writing: a failed batch is dropped, and AddPair still has a free slot.
  pendingCount = 0;
  return WriteFileBytes(thumbnail.get(), pendingPairs.get(), count * sizeof(ThumbnailPair));
}
