/*
 * Gives a clip file a placeholder header at creation and sets the header from the real length when
 * the file is finished. AtFirstSample prepares each opened stream, samples are written or read
 * from there, and FinishSampleFile ends a created or updated file. CheckpointSampleFile brings the
 * data size up to date in between. ClipFile wraps the same steps so that leaving its scope
 * finishes the file.
 */
#include "pool/clip_file.h"

#include <sys/types.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "foundation/little_endian.h"
#include "foundation/op_result.h"
#include "pool/pool_names.h"

// Samples go between memory and the file as raw int16_t, and WAV stores the low byte first.
static_assert(std::endian::native == std::endian::little, "clip samples are read and written as stored");

namespace {
constexpr int32_t kLoudSample = 15000;
constexpr size_t kScanSamples = 16384;

bool IsWriteMode(const char* mode) {
  return mode[0] == 'w';
}
}  // namespace

// Length 10 gives 0 and length 49 gives 2, the odd byte being dropped. The upper clamp gives
// 2147483625, which still fits int32_t.
int32_t SamplesInFileLength(int64_t fileLength) {
  return static_cast<int32_t>(
      (std::clamp(fileLength, kClipHeaderBytes, kMaxClipFileBytes) - kClipHeaderBytes) / 2);
}

void FillWaveHeader(uint8_t* header, uint16_t channels, uint32_t dataBytes) {
  const uint32_t frameBytes = 2u * channels;
  memcpy(header, "RIFF", 4);
  PutLe32(header + 4, dataBytes + static_cast<uint32_t>(kClipHeaderBytes - 8));
  memcpy(header + 8, "WAVEfmt ", 8);
  PutLe32(header + 16, 16);
  PutLe16(header + 20, 1);  // PCM
  PutLe16(header + 22, channels);
  PutLe32(header + 24, 44100);               // samples per second
  PutLe32(header + 28, 44100 * frameBytes);  // bytes per second
  PutLe16(header + 32, frameBytes);          // bytes per sample frame
  PutLe16(header + 34, 16);                  // bits per sample
  memcpy(header + 36, "data", 4);
  PutLe32(header + 40, dataBytes);
}

bool WriteClipHeader(FILE* stream, int64_t fileLength) {
  const off_t here = ftello(stream);
  if (here < 0) return false;
  // Modulo 2^32, so the placeholder for length 0 holds 2^32 - 8 and 2^32 - 44 until the file is finished.
  const int64_t length = std::min(fileLength, kMaxClipFileBytes);
  uint8_t header[kClipHeaderBytes];
  FillWaveHeader(header, 1, static_cast<uint32_t>(length - kClipHeaderBytes));
  bool ok = fseeko(stream, 0, SEEK_SET) == 0 && fwrite(header, 1, sizeof header, stream) == sizeof header;
  // A new file, at offset 0, is left just behind the header at byte 44, which is where
  // AtFirstSample needs it.
  if (here != 0 && fseeko(stream, here, SEEK_SET) != 0) ok = false;
  return ok;
}

namespace {
// A created file gets its placeholder header; any other is positioned at the first sample.
FileHandle AtFirstSample(FileHandle stream, const std::string& path, const char* mode) {
  if (!stream) return stream;
  if (IsWriteMode(mode)) {
    if (WriteClipHeader(stream.get(), 0)) return stream;
    stream.reset();
    RemoveFile(path);
    return stream;
  }
  if (fseeko(stream.get(), kClipHeaderBytes, SEEK_SET) != 0) stream.reset();
  return stream;
}
}  // namespace

FileHandle StartSampleFile(FileHandle created, const std::string& path) {
  return AtFirstSample(std::move(created), path, "wb");
}

FileHandle OpenSampleFile(const std::string& path, const char* mode, size_t bufferSize) {
  return AtFirstSample(OpenFile(path, mode, bufferSize), path, mode);
}

int FinishSampleFile(FileHandle stream) {
  if (!stream) return kOpWriteError;
  bool ok = fseeko(stream.get(), 0, SEEK_END) == 0;
  const off_t length = ftello(stream.get());
  // The largest clip gets RIFF size 0xFFFFFFF6, so it cannot be mistaken for the unfinished mark
  // 0xFFFFFFF8.
  ok = ok && length >= 0 && WriteClipHeader(stream.get(), length);
  // CloseFile comes first so the stream is closed even after an earlier failure.
  ok = CloseFile(std::move(stream)) && ok;
  return ok ? kOpSuccess : kOpWriteError;
}

bool CheckpointSampleFile(FILE* stream) {
  // Samples must reach the file before a header that counts them. The position is then taken as
  // the length, so the stream has to stand at the end.
  if (fflush(stream) != 0) return false;
  const off_t length = ftello(stream);
  if (length < kClipHeaderBytes) return false;
  uint8_t header[kClipHeaderBytes];
  FillWaveHeader(header, 1,
                 static_cast<uint32_t>(std::min<int64_t>(length, kMaxClipFileBytes) - kClipHeaderBytes));
  PutLe32(header + 4, kUnfinishedRiffSize);
  return FlushAndWriteAt(stream, 0, header, sizeof header);
}

size_t WriteClipSamples(FILE* stream, const int16_t* samples, size_t count) {
  const off_t position = ftello(stream);
  if (position < 0) return 0;
  // At position 4294967290 four bytes remain, so two samples are written however many more are
  // asked for.
  const int64_t room = (kMaxClipFileBytes - std::max<int64_t>(position, kClipHeaderBytes)) / 2;
  const size_t allowed = std::min(count, static_cast<size_t>(std::max<int64_t>(room, 0)));
  if (allowed == 0) return 0;
  if (WriteFileBytes(stream, samples, allowed * sizeof(int16_t))) return allowed;
  // After a failed write the stream's advance tells how many whole samples went out; a failed
  // ftello gives -1 and so 0.
  const off_t after = ftello(stream);
  return after > position ? static_cast<size_t>(after - position) / sizeof(int16_t) : 0;
}

int32_t ClipSampleCount(const std::string& folder, int32_t clip) {
  const int64_t length = FileSize(PoolFilePath(folder, PoolFileKind::kSamples, clip));
  return length < 0 ? 0 : SamplesInFileLength(length);
}

int32_t FirstLoudSample(const std::string& folder, int32_t clip) {
  FileHandle stream = OpenSampleFile(PoolFilePath(folder, PoolFileKind::kSamples, clip), "rb", 0);
  if (!stream) return 0;
  int16_t buffer[kScanSamples];
  int32_t index = 0;
  while (const size_t got = fread(buffer, sizeof(int16_t), kScanSamples, stream.get())) {
    for (size_t i = 0; i < got; ++i) {
      ++index;
      if (std::abs(int32_t{buffer[i]}) >= kLoudSample) return index;
    }
    if (index >= kMaxClipSamples) break;
  }
  return 0;
}

std::optional<ClipFile> ClipFile::Open(const std::string& folder, int32_t clip, const char* mode) {
  std::string path = PoolFilePath(folder, PoolFileKind::kSamples, clip);
  FileHandle stream = OpenSampleFile(path, mode, 0);
  if (!stream) return std::nullopt;
  // The text must be exactly "rb+"; another spelling for update would close without a rewritten
  // header.
  const bool headerToFix = IsWriteMode(mode) || strcmp(mode, "rb+") == 0;
  return ClipFile(std::move(path), std::move(stream), headerToFix);
}

ClipFile& ClipFile::operator=(ClipFile&& other) noexcept {
  // The file held so far is finished before its handle is replaced; on self-assignment that would
  // close the very file to keep.
  if (this != &other) {
    Close(false);
    headerToFix_ = other.headerToFix_;
    path_ = std::move(other.path_);
    stream_ = std::move(other.stream_);
  }
  return *this;
}

ClipFile::~ClipFile() {
  if (stream_) Close(false);
}

int64_t ClipFile::DataBytes() const {
  if (!stream_) return -1;
  FILE* stream = stream_.get();
  const off_t here = ftello(stream);
  // Seeking writes out buffered samples, so they are counted too.
  if (here < 0 || fseeko(stream, 0, SEEK_END) != 0) return -1;
  const off_t length = ftello(stream);
  fseeko(stream, here, SEEK_SET);
  return std::max<int64_t>(length - kClipHeaderBytes, 0);
}

int ClipFile::Close(bool deleteFile) {
  int result = kOpSuccess;
  if (stream_) {
    if (headerToFix_) {
      result = FinishSampleFile(std::move(stream_));
    } else {
      CloseFile(std::move(stream_));
    }
  }
  // The path outlives the stream, so Close(true) still deletes the file after an earlier
  // Close(false).
  if (deleteFile) RemoveFile(path_);
  return result;
}
