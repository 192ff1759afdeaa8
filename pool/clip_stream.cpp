/*
 * Positions a clip's sample file for 16-bit reads through a buffer sized at construction. Opening
 * ends in Reopen, which leaves the stream either at the wanted sample or closed, so callers of
 * Open check IsOpen.
 */
#include "pool/clip_stream.h"

#include <algorithm>

#include "pool/clip_file.h"
#include "pool/pool_names.h"

namespace {
constexpr int32_t kFallbackBufferBytes = 4096;
}

ClipStream::ClipStream(int32_t readCacheSize)
    : file_(static_cast<size_t>(readCacheSize > 0 ? readCacheSize : kFallbackBufferBytes)) {}

ClipStream ClipStream::Open(const std::string& folder, int32_t clip, int64_t startOffset,
                            int32_t readCacheSize) {
  ClipStream stream(readCacheSize);
  stream.Reopen(PoolFilePath(folder, PoolFileKind::kSamples, clip).c_str(), startOffset);
  return stream;
}

bool ClipStream::Reopen(const char* path, int64_t startOffset) {
  const int64_t sampleBytes = 2 * std::clamp<int64_t>(startOffset, 0, kMaxClipSamples);
  if (file_.Open(path) && file_.Seek(kClipHeaderBytes + sampleBytes)) return true;
  // The file may have opened and only the seek failed, so close it here too.
  file_.Close();
  return false;
}

size_t ClipStream::Read(int16_t* samples, size_t count) {
  const size_t bytes = file_.Read(samples, count * sizeof(int16_t));
  // An odd byte at the end of a damaged file is not a sample.
  return bytes / sizeof(int16_t);
}

bool ClipStream::Skip(int64_t bytes) {
  const int64_t position = file_.Tell();
  // Tell gives -1 when closed; without the check that would enter the sum as a position.
  return position >= 0 && file_.Seek(position + bytes);
}
