#pragma once
// A clip's sample file opened for playback through a read buffer of the read cache size, so the slow medium
// is read in large blocks. The buffer is allocated once with the stream; reopening it for another clip
// allocates nothing, which lets the render thread start parts. A stream belongs to one thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/read_stream.h"

class ClipStream {
 public:
  // Closed and without a buffer.
  ClipStream() = default;
  // Closed, with a buffer of `readCacheSize` bytes (4096 when not positive).
  explicit ClipStream(int32_t readCacheSize);

  // Opens clip `clip` of the pool folder at sample `startOffset` (byte 44 + 2 x offset) with a buffer of
  // `readCacheSize` bytes. Closed when the file cannot be opened or positioned; a negative offset is
  // taken as 0.
  static ClipStream Open(const std::string& folder, int32_t clip, int64_t startOffset, int32_t readCacheSize);
  // The same for the sample file at `path`, reusing this stream's buffer; false (closed) on failure.
  bool Reopen(const char* path, int64_t startOffset);

  bool IsOpen() const { return file_.IsOpen(); }
  // Reads up to `count` samples; fewer means the clip ended (or the stream is closed).
  size_t Read(int16_t* samples, size_t count);
  // Moves the position on by `bytes` without reading; false when the stream cannot.
  bool Skip(int64_t bytes);
  // The byte position in the file, or -1 when closed.
  int64_t Tell() const { return file_.Tell(); }
  void Close() { file_.Close(); }

 private:
  ReadStream file_;
};
