/*
 * Finds sample files whose header disagrees with their length, rewrites the header and redoes the
 * thumbnail. The folder scan passes on files with a pool clip name, and the repair itself decides
 * from lock, header and size whether there is anything to do. The numbers it collects can then be
 * turned into the user's notice.
 */
#include "pool/interrupted_clips.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "pool/thumbnail_file.h"

namespace {
// The header bytes that do not depend on the length: ours, for a mono clip.
bool IsClipHeader(const uint8_t* header) {
  uint8_t expected[kClipHeaderBytes];
  FillWaveHeader(expected, 1, 0);
  // Compares bytes 0 to 3 and 8 to 39, skipping the two length fields at 4 and 40, which are what
  // an unfinished recording gets wrong.
  return memcmp(header, expected, 4) == 0 && memcmp(header + 8, expected + 8, 32) == 0;
}
}  // namespace

bool RepairSampleFile(const std::string& path) {
  FileHandle file = OpenFile(path, "rb+");
  // A recording in progress holds the lock on its file.
  if (!file || !TryLockFile(file.get())) return false;
  uint8_t header[kClipHeaderBytes];
  if (fread(header, 1, sizeof header, file.get()) != sizeof header || !IsClipHeader(header)) return false;
  // Measured after taking the lock, so a recording that holds it is not caught halfway.
  const int64_t length = FileSize(path);
  // Whole samples only: a 1045-byte file keeps 44 + 1001 / 2 * 2 = 1044 bytes.
  const int64_t kept = std::min(kClipHeaderBytes + (length - kClipHeaderBytes) / 2 * 2, kMaxClipFileBytes);
  uint8_t repaired[kClipHeaderBytes];
  FillWaveHeader(repaired, 1, static_cast<uint32_t>(kept - kClipHeaderBytes));
  // A file already in order is not written to and not reported.
  if (kept == length && memcmp(header, repaired, sizeof header) == 0) return false;
  if (!FlushAndWriteAt(file.get(), 0, repaired, sizeof repaired) || !CloseFile(std::move(file))) return false;
  // The header goes first. If cutting then fails, the length still differs from `kept`, so a later
  // run tries again.
  return kept == length || ResizeFile(path, kept);
}

std::vector<int32_t> RecoverInterruptedClips(const std::string& folder, WaitNotice& notice) {
  std::vector<int32_t> recovered;
  for (const FolderEntry& entry : ListFolder(folder, "S*.WAV")) {
    const int32_t clip = PoolFileNumber(PoolFileKind::kSamples, entry.name);
    if (entry.isFolder || clip < 1 || !RepairSampleFile(PoolFilePath(folder, PoolFileKind::kSamples, clip)))
      continue;
    // Its thumbnail was written in batches and ends early.
    RemoveFile(PoolFilePath(folder, PoolFileKind::kThumbnail, clip));
    CreateThumbnail(folder, clip, notice);
    recovered.push_back(clip);
  }
  std::sort(recovered.begin(), recovered.end());
  return recovered;
}

std::string RecoveredClipsText(const std::vector<int32_t>& clips, const std::string& folder) {
  std::string numbers;
  for (const int32_t clip : clips) {
    char number[16];
    snprintf(number, sizeof number, "%s%03d", numbers.empty() ? "" : ", ", clip);
    numbers += number;
  }
  return "Recordings that were not finished were recovered as clip(s) " + numbers +
         ".\r\rThey are in the Audio Pool:\r#000080" + folder;
}
