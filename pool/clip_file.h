#pragma once
// Clip sample files: mono 16-bit 44 100 Hz PCM WAV with the canonical 44-byte header and nothing after the
// samples. Sample i is always at byte 44 + 2 i; the header is only written, never parsed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/files.h"

constexpr int64_t kClipHeaderBytes = 44;
// The RIFF size of a clip created and not yet finished (that of length 0, modulo 2^32).
constexpr uint32_t kUnfinishedRiffSize = 0xFFFFFFF8;
// The longest clip whose sizes still fit the header's 32-bit fields, ending on a whole sample. Writers stop
// here rather than let the sizes wrap.
constexpr int64_t kMaxClipFileBytes = 0xFFFFFFFEll;
constexpr int32_t kMaxClipSamples = static_cast<int32_t>((kMaxClipFileBytes - kClipHeaderBytes) / 2);

// Samples held by a clip file of the given length; never negative, at most kMaxClipSamples.
int32_t SamplesInFileLength(int64_t fileLength);

// Writes the header for a file of `fileLength` bytes at offset 0 and goes back to where the stream was.
// False when a write or seek failed.
// The 44-byte header of a 16-bit 44 100 Hz PCM WAV file of `channels` channels holding `dataBytes` of
// samples (the RIFF size is taken modulo 2^32, as an unfinished clip's placeholder needs).
void FillWaveHeader(uint8_t* header, uint16_t channels, uint32_t dataBytes);

bool WriteClipHeader(FILE* stream, int64_t fileLength);

// Modes "wb" (create: a placeholder header for length 0; "wbx" only when no such file exists), "rb+"
// (update) and "rb" (read); the stream is left
// at the first sample. A non-zero bufferSize gives the stream a full buffer of that many bytes.
FileHandle OpenSampleFile(const std::string& path, const char* mode, size_t bufferSize);

// A new sample file opened elsewhere for writing (a temporary file of its own): the placeholder header is
// written and the stream left at the first sample; null, and the file removed, when that fails.
FileHandle StartSampleFile(FileHandle created, const std::string& path);

// Rewrites the header from the file's real length and closes it. Every created or updated file ends here.
// kOpWriteError when the header, a buffered write or the close failed.
int FinishSampleFile(FileHandle stream);

// A clip still being written: everything buffered reaches the file and the header's data size describes it,
// so a clip whose writer is killed opens with all of it. The RIFF size keeps the placeholder until the file
// is finished, which marks the clip as unfinished (readers go by the data size). The stream stays where it
// was. False when a write failed.
bool CheckpointSampleFile(FILE* stream);

// Writes samples at the stream's position, stopping at the largest clip the header can describe. Returns
// how many were written; fewer than asked means the file is full or the write failed.
size_t WriteClipSamples(FILE* stream, const int16_t* samples, size_t count);

// Samples of clip `clip` in the pool folder; 0 when it has no sample file.
int32_t ClipSampleCount(const std::string& folder, int32_t clip);

// 1-based index of the first sample whose magnitude is at least 15000; 0 when there is none or the clip
// cannot be read. Latency calibration looks for its click with it.
int32_t FirstLoudSample(const std::string& folder, int32_t clip);

// An open clip (clip 0 is the edit clipboard) as the edit operations use it. A clip opened to create or
// update is finished when it closes, also when it goes out of scope.
class ClipFile {
 public:
  static std::optional<ClipFile> Open(const std::string& folder, int32_t clip, const char* mode);

  ClipFile(ClipFile&& other) noexcept = default;
  ClipFile& operator=(ClipFile&& other) noexcept;
  ~ClipFile();

  FILE* Stream() const { return stream_.get(); }
  const std::string& Path() const { return path_; }
  // Sample bytes in the file, keeping the stream's position; -1 once closed.
  int64_t DataBytes() const;
  // Finishes the file if it was written, closes it and, if asked, deletes it. kOpWriteError when finishing
  // failed.
  int Close(bool deleteFile);

 private:
  ClipFile(std::string path, FileHandle stream, bool headerToFix)
      : headerToFix_(headerToFix), path_(std::move(path)), stream_(std::move(stream)) {}

  bool headerToFix_;
  std::string path_;
  FileHandle stream_;
};
