/*
 * Reduces a clip's 16-bit samples to minimum and maximum pairs, for the whole clip or for a range
 * of ticks. Both ways place the two files at matching blocks and hand them to WritePairs, which
 * scans block by block with ScanBlock. A pair's place depends only on its block number, so a range
 * can be rewritten without touching the rest.
 */
#include "pool/thumbnail_file.h"

#include <sys/types.h>

#include <algorithm>

#include "platform/files.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "project/song_position.h"

namespace {
constexpr size_t kStreamBuffer = 32768;
constexpr size_t kChunkBlocks = 32;
constexpr int16_t kScanBound = 16384;

// Reads blocks from `samples` (at a block boundary) and writes their pairs to `thumbnail`, until the clip
// ends or `blocks` blocks are done. False when a write failed.
bool WritePairs(FILE* samples, FILE* thumbnail, int64_t blocks) {
  int16_t buffer[kChunkBlocks * kThumbnailBlockSamples];
  ThumbnailPair pairs[kChunkBlocks];
  while (blocks > 0) {
    const size_t wanted = std::min<int64_t>(blocks, kChunkBlocks) * kThumbnailBlockSamples;
    const size_t got = fread(buffer, sizeof(int16_t), wanted, samples);
    size_t count = 0;
    for (size_t at = 0; at < got; at += kThumbnailBlockSamples) {
      // Only the last block of a short read can be partial: 700 samples give one pair from 512 and
      // one from 188.
      pairs[count++] = ScanBlock(buffer + at, std::min<size_t>(kThumbnailBlockSamples, got - at));
    }
    if (fwrite(pairs, sizeof(ThumbnailPair), count, thumbnail) != count) return false;
    // A read error also ends in a short read, so both callers check ferror afterwards.
    if (got < wanted) break;
    blocks -= static_cast<int64_t>(count);
  }
  return true;
}

int64_t BlockOfTick(const SongPosition& song, int32_t tick) {
  return std::max<int64_t>(song.TicksToSamples(tick), 0) / kThumbnailBlockSamples;
}
}  // namespace

ThumbnailPair ScanBlock(const int16_t* samples, size_t count) {
  int16_t minimum = kScanBound;
  int16_t maximum = -kScanBound;
  for (size_t i = 0; i < count; ++i) {
    minimum = std::min(minimum, samples[i]);
    maximum = std::max(maximum, samples[i]);
  }
  return {static_cast<int8_t>(minimum >> 8), static_cast<int8_t>(maximum >> 8)};
}

bool CreateThumbnail(const std::string& folder, int32_t clip, WaitNotice& notice) {
  FileHandle samples =
      OpenSampleFile(PoolFilePath(folder, PoolFileKind::kSamples, clip), "rb", kStreamBuffer);
  // Opened before the thumbnail, since "wb" empties an existing one.
  if (!samples) return false;
  const std::string path = PoolFilePath(folder, PoolFileKind::kThumbnail, clip);
  FileHandle thumbnail = OpenFile(path, "wb", kStreamBuffer);
  if (!thumbnail) return false;
  notice.Show("Creating Thumbnail");
  bool ok = WritePairs(samples.get(), thumbnail.get(), INT64_MAX) && !ferror(samples.get());
  // CloseFile stands first so that it runs even after a failure; its result counts because
  // buffered pairs may reach the file only then.
  ok = CloseFile(std::move(thumbnail)) && ok;
  if (!ok) RemoveFile(path);
  notice.Hide();
  return ok;
}

bool UpdateThumbnail(const std::string& folder, int32_t clip, const SongPosition& song, int32_t fromTick,
                     int32_t toTick) {
  const int64_t first = BlockOfTick(song, fromTick);
  const int64_t last = BlockOfTick(song, toTick);
  FileHandle thumbnail = OpenFile(PoolFilePath(folder, PoolFileKind::kThumbnail, clip), "rb+");
  if (!thumbnail) return false;
  // Tested after the open, so a missing thumbnail gives false even for an empty range.
  if (last <= first) return true;
  FileHandle samples =
      OpenSampleFile(PoolFilePath(folder, PoolFileKind::kSamples, clip), "rb", kStreamBuffer);
  if (!samples) return false;
  // Block 3 starts 3 * 512 * 2 = 3072 bytes past the clip header, and its pair at byte 6.
  const off_t sampleOffset = kClipHeaderBytes + first * kThumbnailBlockSamples * off_t{sizeof(int16_t)};
  const off_t pairOffset = first * off_t{sizeof(ThumbnailPair)};
  bool ok = fseeko(samples.get(), sampleOffset, SEEK_SET) == 0 &&
            fseeko(thumbnail.get(), pairOffset, SEEK_SET) == 0 &&
            WritePairs(samples.get(), thumbnail.get(), last - first) && !ferror(samples.get());
  return CloseFile(std::move(thumbnail)) && ok;
}
