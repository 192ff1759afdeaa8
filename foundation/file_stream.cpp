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
    const size_t want = static_cast<size_t>(std::min<uint64_t>(remaining_, kBufferSize));
    fill_ = want ? fread(buffer_, 1, want, file_) : 0;
    position_ = 0;
    remaining_ -= fill_;
    if (fill_ < want) short_ = true;
    if (fill_ == 0) return -1;
  }
  return buffer_[position_++];
}

bool FPFileStream::Flush() {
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
  return source.Remaining() == 0 && !source.CameShort();
}

namespace {
uint32_t ReadLength(const uint8_t* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
}  // namespace

int ExtractEmbeddedFile(FILE* container, const std::string& destination) {
  uint8_t header[5];
  if (fread(header, 1, sizeof header, container) != sizeof header) return kOpReadError;
  const uint32_t length = ReadLength(header + 1);
  const long dataStart = ftell(container);
  if (header[0] != static_cast<uint8_t>(EmbeddedMethod::kStored) &&
      header[0] != static_cast<uint8_t>(EmbeddedMethod::kLzss))
    return kOpReadError;

  FILE* out = fopen(destination.c_str(), "wb");
  if (!out) return kOpWriteError;
  bool complete;
  {
    FPFileStream source(container, length);
    FPFileStream sink(out, 0);
    complete = header[0] == static_cast<uint8_t>(EmbeddedMethod::kStored) ? CopyStream(source, sink)
                                                                          : LzssDecode(source, sink);
    complete = sink.Flush() && complete;
  }
  // A write that failed marks the stream, so a full disk is told apart from a record cut short.
  bool written = ferror(out) == 0;
  written = fclose(out) == 0 && written;
  // Leave the container after the data even when the decoder stopped inside it.
  if (fseek(container, dataStart + static_cast<long>(length), SEEK_SET) != 0) complete = false;
  if (!written) return kOpWriteError;
  return complete ? kOpSuccess : kOpReadError;
}

bool WriteEmbeddedHeader(FILE* container, EmbeddedMethod method, uint64_t length) {
  if (length > UINT32_MAX) return false;
  const uint8_t header[5] = {static_cast<uint8_t>(method), static_cast<uint8_t>(length),
                             static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
                             static_cast<uint8_t>(length >> 24)};
  return fwrite(header, 1, sizeof header, container) == sizeof header;
}

bool WriteEmbeddedFile(FILE* container, const uint8_t* data, size_t size, EmbeddedMethod method) {
  std::vector<uint8_t> encoded;
  if (method == EmbeddedMethod::kLzss) {
    encoded = LzssEncode(data, size);
    data = encoded.data();
    size = encoded.size();
  }
  return WriteEmbeddedHeader(container, method, size) &&
         (size == 0 || fwrite(data, 1, size, container) == size);
}
