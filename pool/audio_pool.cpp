/*
 * Keeps the numbered clip files, the arrangement's parts, the preview cache and the directory
 * cache in step. Copying, tidying, deleting and starting a recording hold the folder's lock;
 * DeleteClip and UpdateCacheRecord may take it again inside a caller that has it. A recording runs
 * from BeginRecordingClip through Recording() to FinishRecordingClip, which settles its length and
 * closes both files. Reset and the destructor end an open recording the same way, so the
 * arrangement, the previews and the song must outlive the pool.
 */
#include "pool/audio_pool.h"

#include <sys/types.h>

#include <algorithm>
#include <iterator>
#include <new>

#include "foundation/op_result.h"
#include "foundation/path_helpers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "pool/clip_file.h"
#include "pool/clip_labels.h"
#include "pool/dir_cache.h"
#include "pool/pool_lock.h"
#include "pool/thumbnail_file.h"
#include "project/song_position.h"

namespace {
// Runs parallel to kClipFilePatterns: DeleteAllPoolFiles pairs them by index, so a kind added here
// needs its pattern at the same place there.
constexpr PoolFileKind kClipFileKinds[] = {PoolFileKind::kSamples, PoolFileKind::kThumbnail,
                                           PoolFileKind::kLabel};
constexpr const char* kClipFilePatterns[] = {"S*.WAV", "T*.THUMB", "D*.LABEL"};

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}
}  // namespace

AudioPool::AudioPool(Arrangement& arrangement, ThumbnailCache& thumbnails, const SongPosition& song,
                     WaitNotice& notice)
    : arrangement_(arrangement),
      thumbnails_(thumbnails),
      song_(song),
      notice_(notice),
      folder_(ProgramPath("")) {}

AudioPool::~AudioPool() {
  FinishRecordingClip();
}

void AudioPool::ChangeFolder(std::string_view path, bool create) {
  std::string folder =
      path.empty() ? std::string() : WithoutTrailingSeparators(ResolvePath(ProgramFolder(), path));
  if (folder.empty()) {
    folder_ = ProgramPath("");
  } else if (IsFolder(folder) || (create && MakeFolders(folder))) {
    folder_ = std::move(folder);
    missingFolder_.clear();
    // What a killed unpack, import or render left in the folder goes when the folder is next used.
    RemoveAbandonedTemporaryFiles(folder_);
  } else {
    folder_ = ProgramPath("");
    missingFolder_ = std::move(folder);
  }
}

int32_t AudioPool::NextFreeNumber() {
  // These 999 probes visit each number once from wherever the counter stands: from 500 they run to
  // 999, then 1000 wraps to 1 and they end at 499.
  for (int32_t probe = 0; probe < kMaxClip; ++probe) {
    int32_t candidate = nextNumber_++;
    if (candidate < 1 || candidate > kMaxClip) {
      candidate = 1;
      nextNumber_ = 2;
    }
    const std::string samples = ClipPath(PoolFileKind::kSamples, candidate);
    // A ".part" file is a new clip still being written, perhaps by another process, which renames it when
    // done without this lock: looking at the ".part" name first never misses a clip on its way between.
    if (!PathExists(samples + ".part") && !PathExists(samples) && !arrangement_.ClipInUse(candidate))
      return candidate;
  }
  return 0;
}

int32_t AudioPool::SampleCount(int32_t clip) const {
  return ClipSampleCount(folder_, clip);
}

bool AudioPool::HasThumbnail(int32_t clip) const {
  return PathExists(ClipPath(PoolFileKind::kThumbnail, clip));
}

AudioPool::CopyResult AudioPool::CopyClip(int32_t clip) {
  // Held from the choice of number to the last copy, so another holder of the lock cannot pick the
  // same number in between.
  const PoolFolderLock lock(folder_);
  const int32_t copy = NextFreeNumber();
  if (copy == 0) return {0, kOpPoolFull};
  const std::string samples = ClipPath(PoolFileKind::kSamples, copy);
  if (!CopyFileNoOverwrite(ClipPath(PoolFileKind::kSamples, clip), samples)) return {0, kOpOutOfMemory};
  // A clip without a thumbnail is copied without one; the preview is made again when it is needed.
  const std::string thumbnail = ClipPath(PoolFileKind::kThumbnail, clip);
  if (PathExists(thumbnail) && !CopyFileNoOverwrite(thumbnail, ClipPath(PoolFileKind::kThumbnail, copy))) {
    RemoveFile(samples);
    return {0, kOpOutOfMemory};
  }
  return {copy, kOpSuccess};
}

void AudioPool::DeleteClip(int32_t clip, bool deleteFiles) {
  arrangement_.RemovePartsOfClip(clip);
  thumbnails_.Drop(clip);
  // Files left on disk keep the number taken, because NextFreeNumber skips a number whose sample
  // file exists.
  if (!deleteFiles) return;
  const PoolFolderLock lock(folder_);
  RemoveClipFiles(clip);
  UpdateCacheRecord(folder_, clip, 0, {}, notice_);
}

void AudioPool::Tidy() {
  const PoolFolderLock lock(folder_);
  bool cacheLoaded = false;
  DirectoryCache cache;
  for (int32_t clip = 1; clip <= kTidyLimit; ++clip) {
    // Existence is judged by the sample file alone, so a thumbnail or label without samples stays.
    if (arrangement_.ClipInUse(clip) || !PathExists(ClipPath(PoolFileKind::kSamples, clip))) continue;
    if (!cacheLoaded && DirectoryCache::Covers(clip)) {
      cache = DirectoryCache::Load(folder_, notice_);
      cacheLoaded = true;
    }
    thumbnails_.Drop(clip);
    RemoveClipFiles(clip);
    cache.SetRecord(clip, 0, {});
  }
  // One write for all the records cleared.
  if (cacheLoaded) cache.Save(folder_);
}

void AudioPool::DeleteAllPoolFiles() {
  const PoolFolderLock lock(folder_);
  for (size_t kind = 0; kind < std::size(kClipFileKinds); ++kind) {
    for (const FolderEntry& entry : ListFolder(folder_, kClipFilePatterns[kind])) {
      // The pattern is only a first sieve: "S*.WAV" also matches SNARE.WAV, so the name must yield
      // a number too. Number 0, the edit clipboard, counts as well.
      if (!entry.isFolder && PoolFileNumber(kClipFileKinds[kind], entry.name) >= 0) {
        RemoveFile(JoinPath(folder_, entry.name));
      }
    }
  }
}

void AudioPool::Reset(bool deleteFiles) {
  // Comes first because finishing sets lengths in the arrangement, drops a preview and may step
  // nextNumber_ back, all of which the lines below then reset.
  FinishRecordingClip();
  if (deleteFiles) {
    DeleteAllPoolFiles();
    RemoveFile(JoinPath(folder_, DirectoryCache::kFileName));
  }
  nextNumber_ = 1;
  arrangement_.Reset();
  thumbnails_.Clear();
}

int32_t AudioPool::VerifyParts() {
  const int32_t differing = arrangement_.Verify([this](int32_t clip) { return SampleCount(clip); }, song_);
  for (int32_t clip : arrangement_.UsedClips()) {
    if (PathExists(ClipPath(PoolFileKind::kSamples, clip)) && !HasThumbnail(clip)) {
      CreateThumbnail(folder_, clip, notice_);
    }
  }
  return differing;
}

int AudioPool::BeginRecordingClip(int32_t clip, int32_t track, int32_t startTick, int32_t writeCacheSize) {
  FinishRecordingClip();
  auto recording = std::make_unique<RecordingClip>();
  recording->clip = clip;
  recording->track = track;
  const std::string samplePath = ClipPath(PoolFileKind::kSamples, clip);
  const PoolFolderLock lock(folder_);
  // Never over a clip that another process made under this number meanwhile.
  recording->samples = OpenSampleFile(samplePath, "wbx", static_cast<size_t>(std::max(writeCacheSize, 0)));
  // Returns without calling abandon: the open also fails when the file already exists, and that
  // file must not be removed.
  if (!recording->samples) return kOpOpenError;
  // Held while the clip is written, so a recovery of interrupted recordings leaves this one alone.
  TryLockFile(recording->samples.get());
  const auto abandon = [&](int result) {
    recording.reset();
    RemoveFile(samplePath);
    return result;
  };
  recording->pendingPairs.reset(new (std::nothrow) ThumbnailPair[RecordingClip::kPendingPairs]);
  if (!recording->pendingPairs) return abandon(kOpOutOfMemory);
  recording->thumbnail = OpenFile(ClipPath(PoolFileKind::kThumbnail, clip), "wb");
  if (!recording->thumbnail) return abandon(kOpOpenError);
  // Both files exist by now, so this failure goes through DeleteClip, after the handles are
  // closed.
  if (arrangement_.AddPart(track, clip, startTick, 0) == 0) {
    recording.reset();
    DeleteClip(clip, true);
    return kOpClipLimit;
  }
  recording->entry = thumbnails_.StartRecordingEntry(song_, clip);
  // Set last, so Recording() stays null after each failure above.
  recording_ = std::move(recording);
  return kOpSuccess;
}

int AudioPool::FinishRecordingClip() {
  if (!recording_) return kOpSuccess;
  // Emptying recording_ first makes a second call, such as the destructor's, return at once.
  const std::unique_ptr<RecordingClip> recording = std::move(recording_);
  const int32_t clip = recording->clip;
  // Read before FinishSampleFile moves the stream. At position 88244 there are 88200 data bytes,
  // so 44100 samples.
  const off_t position = ftello(recording->samples.get());
  const int64_t dataBytes = std::max<int64_t>(position - kClipHeaderBytes, 0);
  arrangement_.SetClipLength(clip, static_cast<uint32_t>(std::max(song_.SamplesToTicks(dataBytes / 2), 0)));

  int result = FinishSampleFile(std::move(recording->samples));
  const bool pairsWritten = recording->WritePendingPairs();
  // CloseFile stands first in the test so the thumbnail is closed even when its last pairs could
  // not be written.
  if (!CloseFile(std::move(recording->thumbnail)) || !pairsWritten) result = kOpWriteError;
  thumbnails_.Drop(clip);

  // Two bytes make a sample, so comparing bytes with samples sets the limit at half a tick: at 100
  // samples per tick, 98 bytes (49 samples) are deleted and 100 bytes (50 samples) are kept.
  if (static_cast<double>(dataBytes) < song_.SamplesPerTick()) {
    DeleteClip(clip, true);
    // The number is handed out again, but never stepped below the first one.
    if (nextNumber_ > 1) --nextNumber_;
    result = kOpSuccess;
  }
  arrangement_.UnselectAll();
  arrangement_.SelectPartOfClip(clip);
  return result;
}

std::string AudioPool::ClipPath(PoolFileKind kind, int32_t clip) const {
  return PoolFilePath(folder_, kind, clip);
}

void AudioPool::RemoveClipFiles(int32_t clip) {
  for (PoolFileKind kind : kClipFileKinds) RemoveFile(ClipPath(kind, clip));
}
