#pragma once
// A clip's sample file opened for playback with a stream buffer of the read cache size, so the slow medium
// is read in large blocks. A stream belongs to one thread at a time: the mixer opens, reads and closes its
// streams on the render thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"

class ClipStream {
 public:
  // Closed.
  ClipStream() = default;

  // Opens clip `clip` of the pool folder at sample `startOffset` (byte 44 + 2 x offset) with a full buffer
  // of `readCacheSize` bytes (the runtime's default when not positive or when memory runs out). Closed when
  // the file cannot be opened or positioned; a negative offset is taken as 0.
  static ClipStream Open(const std::string& folder, int32_t clip, int64_t startOffset, int32_t readCacheSize);

  bool IsOpen() const { return file_ != nullptr; }
  // Reads up to `count` samples; fewer means the clip ended (or the stream is closed).
  size_t Read(int16_t* samples, size_t count);
  // Moves the position on by `bytes` without reading; false when the stream cannot.
  bool Skip(int64_t bytes);
  // The byte position in the file, or -1 when closed.
  int64_t Tell() const;
  void Close();

 private:
  FileHandle file_;
};
