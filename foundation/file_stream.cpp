/*
 * Moves bytes between C files through a fixed buffer and, on top of that, writes, extracts,
 * compares and skips embedded records. A record is a method byte, a four-byte length with the
 * lowest byte first, and that many bytes of data, stored plainly or LZSS-encoded. Extraction and
 * comparison share one transfer routine and differ in the sink they give it: one writes the bytes,
 * the other checks them against a file.
 */
#include "foundation/file_stream.h"

#include <algorithm>

#include "foundation/lzss.h"
#include "foundation/op_result.h"

bool FPFileStream::PutByte(uint8_t byte) {
  if (fill_ == kBufferSize && !Flush()) return false;
  writing_ = true;
  buffer_[fill_++] = byte;
  ++moved_;
  return true;
}

int FPFileStream::GetByte() {
  if (position_ == fill_) {
    // Asks for no more than the stream may still read, so a refill cannot run into whatever
    // follows the record in the file.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(remaining_, kBufferSize));
    fill_ = want ? fread(buffer_, 1, want, file_) : 0;
    position_ = 0;
    remaining_ -= fill_;
    // Wanting nothing is the regular end; getting less than wanted means that the file ended or
    // failed too early.
    if (fill_ < want) short_ = true;
    if (fill_ == 0) return -1;
  }
  return buffer_[position_++];
}

bool FPFileStream::Flush() {
  // The buffer may hold bytes that were read, which must not be written back; PutByte sets
  // writing_ to tell the two apart.
  if (!writing_ || fill_ == 0) return true;
  const bool written = fwrite(buffer_, 1, fill_, file_) == fill_;
  fill_ = 0;
  return written;
}

size_t FPFileStream::ReadBlock(const uint8_t*& data) {
  const size_t want = static_cast<size_t>(std::min<uint64_t>(remaining_, kBufferSize));
  const size_t got = want ? fread(buffer_, 1, want, file_) : 0;
  if (got < want) short_ = true;
  remaining_ -= got;
  // The caller gets the stream's own buffer, so the bytes last only until the next read.
  data = buffer_;
  return got;
}

size_t FPFileStream::WriteBlock(const uint8_t* data, size_t count) {
  const size_t written = fwrite(data, 1, count, file_);
  moved_ += written;
  return written;
}

bool CopyStream(FPFileStream& source, FileStream& destination) {
  const uint8_t* data;
  while (const size_t count = source.ReadBlock(data))
    if (destination.WriteBlock(data, count) != count) return false;
  // A count of zero ends the loop for a finished record and a truncated one alike; these two
  // conditions tell them apart.
  return source.Remaining() == 0 && !source.CameShort();
}

namespace {
uint32_t ReadLength(const uint8_t* bytes) {
  // The bytes 16, 1, 0, 0 give 16 + 256 = 272. The top byte is widened first, as 128 or more
  // shifted by 24 would not fit a signed int.
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

struct RecordHeader {
  uint8_t method;
  uint32_t length;
  long dataStart;
};

// Reads a record's method byte and length; false when they cannot be read whole.
bool ReadRecordHeader(FILE* container, RecordHeader& header) {
  uint8_t bytes[5];
  if (fread(bytes, 1, sizeof bytes, container) != sizeof bytes) return false;
  header = {bytes[0], ReadLength(bytes + 1), ftell(container)};
  return true;
}

// Callers check this before a transfer, because TransferData takes any method other than kStored
// for LZSS.
bool IsKnownMethod(uint8_t method) {
  return method == static_cast<uint8_t>(EmbeddedMethod::kStored) ||
         method == static_cast<uint8_t>(EmbeddedMethod::kLzss);
}

// Leaves the container after the record's data, wherever a transfer stopped inside it.
bool SeekPastData(FILE* container, const RecordHeader& header) {
  return fseek(container, header.dataStart + static_cast<long>(header.length), SEEK_SET) == 0;
}

// Moves the data of a record of a known method into `sink`; true when all of it arrived.
bool TransferData(FILE* container, const RecordHeader& header, FileStream& sink) {
  FPFileStream source(container, header.length);
  const bool moved = header.method == static_cast<uint8_t>(EmbeddedMethod::kStored)
                         ? CopyStream(source, sink)
                         : LzssDecode(source, sink);
  // Flush stands first so that it runs even after a failed transfer and the bytes still buffered
  // reach the file.
  return sink.Flush() && moved;
}

// A destination that compares what it is given with a file's bytes instead of writing them, and refuses
// the first byte that differs.
class ComparingStream final : public FileStream {
 public:
  // No length limit applies, so that AtEnd can look for a byte beyond the record's.
  explicit ComparingStream(FILE* file) : reference_(file, UINT64_MAX) {}

  // At the end of the file GetByte gives -1, which equals no byte, so a file that is too short
  // counts as different.
  bool PutByte(uint8_t byte) override { return reference_.GetByte() == byte; }
  int GetByte() override { return -1; }
  bool Flush() override { return true; }
  size_t ReadBlock(const uint8_t*& /*data*/) override { return 0; }
  size_t WriteBlock(const uint8_t* data, size_t count) override {
    size_t same = 0;
    while (same < count && reference_.GetByte() == data[same]) ++same;
    return same;
  }
  // True when the file holds nothing beyond the bytes compared.
  bool AtEnd() { return reference_.GetByte() == -1; }

 private:
  FPFileStream reference_;
};
}  // namespace

int ExtractEmbeddedFile(FILE* container, FILE* destination) {
  RecordHeader header;
  if (!ReadRecordHeader(container, header) || !IsKnownMethod(header.method)) return kOpReadError;
  bool complete;
  {
    FPFileStream sink(destination, 0);
    complete = TransferData(container, header, sink);
  }
  // A write that failed marks the stream, so a full disk is told apart from a record cut short.
  const bool written = fflush(destination) == 0 && !ferror(destination);
  if (!SeekPastData(container, header)) complete = false;
  // Tested first, since a failed write also stops the transfer and would otherwise be reported as
  // a read error.
  if (!written) return kOpWriteError;
  return complete ? kOpSuccess : kOpReadError;
}

bool EmbeddedFileMatches(FILE* container, const std::string& path) {
  RecordHeader header;
  if (!ReadRecordHeader(container, header)) return false;
  FILE* file = IsKnownMethod(header.method) ? fopen(path.c_str(), "rb") : nullptr;
  bool same = false;
  if (file) {
    ComparingStream compared(file);
    same = TransferData(container, header, compared) && compared.AtEnd();
    fclose(file);
  }
  // The seek comes first so that the container moves on even when the contents differ or the file
  // could not be opened.
  return SeekPastData(container, header) && same;
}

bool SkipEmbeddedFile(FILE* container) {
  RecordHeader header;
  return ReadRecordHeader(container, header) && SeekPastData(container, header);
}

bool WriteEmbeddedHeader(FILE* container, EmbeddedMethod method, uint64_t length) {
  // The length field has only four bytes; a larger value would lose its upper bits.
  if (length > UINT32_MAX) return false;
  const uint8_t header[5] = {static_cast<uint8_t>(method), static_cast<uint8_t>(length),
                             static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
                             static_cast<uint8_t>(length >> 24)};
  return fwrite(header, 1, sizeof header, container) == sizeof header;
}

bool WriteEmbeddedFile(FILE* container, const uint8_t* data, size_t size, EmbeddedMethod method) {
  std::vector<uint8_t> encoded;
  // The header's length counts the encoded bytes, so encoding precedes it. The vector is declared
  // outside this block because data points into it until the write.
  if (method == EmbeddedMethod::kLzss) {
    encoded = LzssEncode(data, size);
    data = encoded.data();
    size = encoded.size();
  }
  return WriteEmbeddedHeader(container, method, size) &&
         (size == 0 || fwrite(data, 1, size, container) == size);
}
