#pragma once
// Byte streams that move an embedded file between a bundle and a file of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class FileStream {
 public:
  virtual ~FileStream() = default;
  virtual bool PutByte(uint8_t byte) = 0;
  // The next byte, or -1 when nothing is left.
  virtual int GetByte() = 0;
  virtual bool Flush() = 0;
  // Up to one buffer of bytes; 0 when nothing is left.
  virtual size_t ReadBlock(const uint8_t*& data) = 0;
  virtual size_t WriteBlock(const uint8_t* data, size_t count) = 0;
};

// A stream over a C file (not owned) with a 2048-byte buffer. As a source it never reads more than
// `remaining` bytes of the file, however long the file goes on.
class FPFileStream final : public FileStream {
 public:
  static constexpr size_t kBufferSize = 2048;

  FPFileStream(FILE* file, uint64_t remaining) : file_(file), remaining_(remaining) {}
  ~FPFileStream() override { Flush(); }
  FPFileStream(const FPFileStream&) = delete;
  FPFileStream& operator=(const FPFileStream&) = delete;

  bool PutByte(uint8_t byte) override;
  int GetByte() override;
  bool Flush() override;
  size_t ReadBlock(const uint8_t*& data) override;
  size_t WriteBlock(const uint8_t* data, size_t count) override;

  // Bytes of the source not yet read from the file.
  uint64_t Remaining() const { return remaining_; }
  // Bytes a destination took, buffered or written.
  uint64_t BytesMoved() const { return moved_; }
  // True when the file ended before `remaining` bytes could be read.
  bool CameShort() const { return short_; }

 private:
  FILE* file_;
  uint64_t remaining_;
  uint64_t moved_ = 0;
  size_t position_ = 0;
  size_t fill_ = 0;
  bool short_ = false;
  bool writing_ = false;  // the buffer holds bytes to write, not bytes read
  uint8_t buffer_[kBufferSize];
};

// Copies block by block; true only when the whole source arrived and every write succeeded.
bool CopyStream(FPFileStream& source, FileStream& destination);

enum class EmbeddedMethod : uint8_t { kStored = 0, kLzss = 1 };

// Reads the record at the container's position (method byte, 32-bit little-endian length, data) into the
// `destination` stream at its position, and flushes it. kOpSuccess only when exactly the recorded length was
// consumed and all of it was written; the container is then left after the data. kOpWriteError when the
// destination could not be written (a full or read-only folder), else kOpReadError for a record cut short
// or of unknown method.
int ExtractEmbeddedFile(FILE* container, FILE* destination);
// Whether the file at `path` holds exactly what the record at the container's position would extract; false
// also when the file cannot be read or the record not read whole. The container is left after the data.
bool EmbeddedFileMatches(FILE* container, const std::string& path);
// Moves the container past the record at its position; false when its header cannot be read.
bool SkipEmbeddedFile(FILE* container);

// Writes a record holding `data` with the given method (LZSS data is encoded here).
bool WriteEmbeddedFile(FILE* container, const uint8_t* data, size_t size, EmbeddedMethod method);
// Writes the method byte and the length of a record whose data the caller writes next; false when the length
// does not fit 32 bits or the write failed.
bool WriteEmbeddedHeader(FILE* container, EmbeddedMethod method, uint64_t length);
