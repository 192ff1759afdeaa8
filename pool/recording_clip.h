#pragma once
#include <cstdint>
#include <memory>

#include "platform/files.h"
#include "pool/thumbnail_cache.h"
#include "pool/thumbnail_file.h"

// The clip being recorded: its sample and thumbnail files, the thumbnail pairs waiting to be written and
// the preview entry that grows with it. The recording path writes through it; the pool begins and
// finishes it.
struct RecordingClip {
  static constexpr int32_t kPendingPairs = 2048;

  int32_t clip = 0;
  int32_t track = 0;
  FileHandle samples;
  FileHandle thumbnail;
  std::unique_ptr<ThumbnailPair[]> pendingPairs;
  int32_t pendingCount = 0;
  ThumbnailEntryPtr entry;  // null when the cache had no room

  // Queues a pair; when 2048 already wait they are written first. False when that write fell short.
  bool AddPair(ThumbnailPair pair);
  // Writes the waiting pairs. False when the write fell short.
  bool WritePendingPairs();
};
