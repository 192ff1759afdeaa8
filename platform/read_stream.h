#pragma once
// A file read through a buffer of a fixed size that the stream allocates once. Opening, reading, seeking
// and closing never allocate, so the render thread can reopen a stream for every part it starts.
#include <cstddef>
#include <cstdint>
#include <memory>

class ReadStream {
 public:
  // Closed and without a buffer: it cannot be opened.
  ReadStream() = default;
  // Closed, with a buffer of `bufferBytes` (at least one byte).
  explicit ReadStream(size_t bufferBytes);
  ReadStream(ReadStream&& other) noexcept;
  ReadStream& operator=(ReadStream&& other) noexcept;
  ~ReadStream() { Close(); }

  // Closes any open file first; false when the file cannot be opened for reading.
  bool Open(const char* path);
  bool IsOpen() const { return fd_ >= 0; }
  size_t BufferBytes() const { return capacity_; }
  // Up to `bytes` bytes; fewer only at the end of the file or on a read error.
  size_t Read(void* into, size_t bytes);
  // Moves to an absolute byte position (past the end is allowed; reads there give nothing).
  bool Seek(int64_t position);
  // The byte position of the next read, or -1 when closed.
  int64_t Tell() const;
  void Close();

 private:
  bool Refill();

  int fd_ = -1;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t capacity_ = 0;
  size_t begin_ = 0;          // next unread byte of the buffer
  size_t end_ = 0;            // bytes the buffer holds
  int64_t filePosition_ = 0;  // the descriptor's position: just past the buffered bytes
};
