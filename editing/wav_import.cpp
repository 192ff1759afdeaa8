#include "editing/wav_import.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editing/edit_context.h"
#include "editing/new_clip.h"
#include "foundation/little_endian.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/clip_labels.h"
#include "pool/thumbnail_file.h"
#include "project/document.h"

namespace {

constexpr size_t kInputBuffer = 32768;
constexpr size_t kClipStreamBuffer = 65536;
constexpr off_t kFormatChunkAt = 12;
constexpr uint32_t kFormatPcm = 1;
constexpr uint32_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMinFormatBytes = 16;
constexpr uint32_t kExtensibleFormatBytes = 40;
// The subformat of PCM samples in an extensible format chunk.
constexpr uint8_t kPcmSubformat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// Samples moved per block, both sides counted.
constexpr size_t kMonoBlockSamples = 2048;
constexpr size_t kStereoBlockSamples = 8192;

struct WavLayout {
  int32_t channels = 0;
  int32_t bytesPerSample = 0;
  int64_t dataBytes = 0;  // whole frames present in the file; the stream stands at the first
};

bool ReadChunkHeader(FILE* file, off_t at, uint8_t (&header)[8]) {
  return fseeko(file, at, SEEK_SET) == 0 && fread(header, 1, sizeof header, file) == sizeof header;
}

// Chunk sizes come from outside: they are taken as unsigned, every chunk is padded to an even size, and
// the data is what its chunk states and the file really holds, in whole frames.
int ReadLayout(FILE* file, WavLayout& layout) {
  if (fseeko(file, 0, SEEK_END) != 0) return kOpReadError;
  const off_t fileBytes = ftello(file);
  uint8_t header[8];
  if (fileBytes < 0 || !ReadChunkHeader(file, kFormatChunkAt, header)) return kOpReadError;
  if (memcmp(header, "fmt ", 4) != 0) return kOpReadError;
  const uint32_t formatBytes = GetLe32(header + 4);
  uint8_t body[kExtensibleFormatBytes] = {};
  const size_t wanted = std::min<size_t>(formatBytes, sizeof body);
  if (fread(body, 1, wanted, file) != wanted) return kOpReadError;
  if (formatBytes < kMinFormatBytes) return kOpInvalidFormat;

  const uint32_t tag = GetLe16(body);
  const uint32_t channels = GetLe16(body + 2);
  const uint32_t rate = GetLe32(body + 4);
  const uint32_t bits = GetLe16(body + 14);
  const bool pcm = tag == kFormatPcm || (tag == kFormatExtensible && formatBytes >= kExtensibleFormatBytes &&
                                         memcmp(body + 24, kPcmSubformat, sizeof kPcmSubformat) == 0);
  if (!pcm || (bits != 8 && bits != 16) || rate != 44100 || (channels != 1 && channels != 2))
    return kOpInvalidFormat;

  // Each step moves at least 8 bytes on, and a header past the end cannot be read, so this ends.
  off_t at = kFormatChunkAt + 8 + off_t{formatBytes} + (formatBytes & 1);
  for (;;) {
    if (!ReadChunkHeader(file, at, header)) return kOpReadError;
    const uint32_t size = GetLe32(header + 4);
    if (memcmp(header, "data", 4) == 0) {
      const int64_t frameBytes = int64_t{channels} * (bits / 8);
      const int64_t present = std::clamp<int64_t>(fileBytes - (at + 8), 0, size);
      layout = {static_cast<int32_t>(channels), static_cast<int32_t>(bits / 8),
                present / frameBytes * frameBytes};
      return kOpSuccess;
    }
    at += 8 + off_t{size} + (size & 1);
  }
}

// The file's name, or nothing for a path without a folder.
std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

void Widen(const uint8_t* raw, size_t count, int32_t bytesPerSample, int16_t* samples) {
  if (bytesPerSample == 2) {
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(GetLe16(raw + 2 * i));
  } else {
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>((raw[i] - 128) * 256);
  }
}

// Creates the clips of a mono or stereo import: kOpPoolFull without a free number, kOpOpenError when a file
// cannot be created.
int CreateClips(Document& doc, int32_t channels, NewClip (&clips)[2]) {
  for (int32_t side = 0; side < channels; ++side)
    if (const int result = clips[side].Create(doc.pool, kClipStreamBuffer); result != kOpSuccess)
      return result;
  return kOpSuccess;
}

// Moves the data into the clips block by block; the progress counts samples of both sides.
int Transfer(FILE* file, const WavLayout& layout, EditProgress& progress, NewClip (&clips)[2]) {
  const size_t blockSamples = layout.channels == 1 ? kMonoBlockSamples : kStereoBlockSamples;
  const auto sampleBytes = static_cast<size_t>(layout.bytesPerSample);
  std::vector<uint8_t> raw(blockSamples * sampleBytes);
  std::vector<int16_t> samples(blockSamples);
  std::vector<int16_t> right(blockSamples / 2);
  const int64_t total = layout.dataBytes / layout.bytesPerSample;
  int64_t done = 0;
  for (int64_t remaining = layout.dataBytes; remaining > 0;) {
    const size_t wanted = static_cast<size_t>(std::min<int64_t>(remaining, static_cast<int64_t>(raw.size())));
    if (fread(raw.data(), 1, wanted, file) != wanted) return kOpReadError;
    remaining -= static_cast<int64_t>(wanted);
    const size_t count = wanted / sampleBytes;
    done += static_cast<int64_t>(count);
    progress.UpdateProgress(done, total);
    if (progress.AbortRequested()) return kOpAborted;
    Widen(raw.data(), count, layout.bytesPerSample, samples.data());
    bool written;
    if (layout.channels == 1) {
      written = clips[0].Write(samples.data(), count);
    } else {
      const size_t frames = count / 2;
      for (size_t i = 0; i < frames; ++i) {
        samples[i] = samples[2 * i];
        right[i] = samples[2 * i + 1];
      }
      written = clips[0].Write(samples.data(), frames) && clips[1].Write(right.data(), frames);
    }
    if (!written) return kOpWriteError;
  }
  for (int32_t side = 0; side < layout.channels; ++side)
    if (clips[side].Finish() != kOpSuccess) return kOpWriteError;
  return kOpSuccess;
}

}  // namespace

WavImportResult ImportWav(EditContext& ctx, const std::string& path, int32_t group) {
  WavImportResult outcome{kOpSuccess, {0, 0}, 0};
  FileHandle file = OpenFile(path, "rb", kInputBuffer);
  if (!file) {
    outcome.result = kOpOpenError;
    return outcome;
  }
  WavLayout layout;
  if (outcome.result = ReadLayout(file.get(), layout); outcome.result != kOpSuccess) return outcome;

  Document& doc = ctx.Doc();
  const ProgressScope shown(ctx.Progress(), "Please Wait", "Importing WAV file...");
  // Clips that are not kept are deleted on the way out.
  NewClip clips[2];
  if (outcome.result = CreateClips(doc, layout.channels, clips); outcome.result != kOpSuccess) return outcome;
  if (outcome.result = Transfer(file.get(), layout, ctx.Progress(), clips); outcome.result != kOpSuccess)
    return outcome;

  const std::string name = FileName(path);
  const char* const sides[2] = {" (left)", " (right)"};
  for (int32_t side = 0; side < layout.channels; ++side) {
    NewClip& clip = clips[side];
    clip.Keep();
    CreateThumbnail(ctx.Folder(), clip.Number(), doc.pool.Notice());
    if (!name.empty())
      SetClipLabel(ctx.Folder(), clip.Number(), layout.channels == 1 ? name : name + sides[side],
                   doc.pool.Notice());
    SetClipGroup(ctx.Folder(), clip.Number(), group, doc.pool.Notice());
    outcome.clips[static_cast<size_t>(side)] = clip.Number();
  }
  outcome.count = layout.channels;
  return outcome;
}
