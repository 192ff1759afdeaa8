#pragma once
// The audio pool: one folder of numbered clips. A clip exists when its sample file "S%05d.WAV" exists; its
// thumbnail and label files share the number. The pool hands out numbers, copies, deletes and tidies
// clips, resets for a new project and begins and finishes the clip being recorded.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/wait_notice.h"
#include "pool/pool_names.h"
#include "pool/recording_clip.h"
#include "pool/thumbnail_cache.h"
#include "project/arrangement.h"

class SongPosition;

class AudioPool {
 public:
  static constexpr int32_t kMaxClip = 999;
  // Tidy also clears numbers past the last one handed out, which other tools may have left.
  static constexpr int32_t kTidyLimit = 1023;
  // The pool folder at start-up, under the program folder.
  static constexpr const char* kDefaultFolder = "Data";

  struct CopyResult {
    int32_t clip;  // the new clip, 0 on failure
    int result;    // OpResult
  };

  // Starts in the program folder until ChangeFolder picks the pool folder.
  AudioPool(Arrangement& arrangement, ThumbnailCache& thumbnails, const SongPosition& song,
            WaitNotice& notice);
  // Finishes a recording still open.
  ~AudioPool();
  AudioPool(const AudioPool&) = delete;
  AudioPool& operator=(const AudioPool&) = delete;

  const std::string& Folder() const { return folder_; }
  WaitNotice& Notice() const { return notice_; }
  // A relative path is taken under the program folder. A missing folder is created when asked; otherwise,
  // or when that fails, the program folder (with a trailing '/') becomes the pool folder, and the folder
  // asked for is remembered as missing until a folder that exists is chosen (an empty path keeps it).
  void ChangeFolder(std::string_view path, bool create);
  // The folder a project named that does not exist; empty when the pool is where it was asked to be.
  // Nothing may be recorded meanwhile: the take would land apart from the project's clips.
  const std::string& MissingFolder() const { return missingFolder_; }
  // The folder a project saves as its pool: the missing one while it is missing, so the project keeps
  // naming its clips' home.
  const std::string& SavedFolder() const { return missingFolder_.empty() ? folder_ : missingFolder_; }

  // The next number from the rising counter whose sample file does not exist, is not being written (a
  // ".part" file) and that no part of the arrangement names (its file may only be missing here), wrapping
  // after 999; 0 when there is none (the pool is full).
  int32_t NextFreeNumber();
  int32_t NextNumber() const { return nextNumber_; }

  int32_t SampleCount(int32_t clip) const;
  bool HasThumbnail(int32_t clip) const;

  // Copies the sample file and thumbnail under the next free number, never overwriting; the label stays
  // behind. kOpPoolFull when no number is free, kOpOutOfMemory when a copy failed (nothing is left of it).
  CopyResult CopyClip(int32_t clip);
  // Removes the clip's parts and cached preview and, if asked, its files and directory cache record.
  void DeleteClip(int32_t clip, bool deleteFiles);
  // Deletes every clip up to kTidyLimit that no part uses.
  void Tidy();
  // Deletes the folder's sample, thumbnail and label files; other files are left alone.
  void DeleteAllPoolFiles();
  // A new project: finishes any recording, deletes the pool files and dir.cache if asked, restarts the
  // numbering, resets the arrangement (parts, controller events, track colours) and empties the preview
  // cache.
  void Reset(bool deleteFiles);
  // After loading: how many parts' lengths differ from their clips' sample files. Makes the thumbnail of
  // every used clip that has samples but none.
  int32_t VerifyParts();

  // Creates the clip's files and its part (length 0) on `track` at `startTick`. The sample file gets a
  // stream buffer of `writeCacheSize` bytes. Returns kOpOpenError, kOpOutOfMemory or kOpClipLimit on
  // failure, leaving no files behind. A recording still open is finished first.
  int BeginRecordingClip(int32_t clip, int32_t track, int32_t startTick, int32_t writeCacheSize);
  // Sets the parts of the recorded clip to its length, finishes both files and drops its preview entry; a
  // recording of less than half a tick is deleted and its number given out again. The part is selected
  // alone. kOpWriteError when a file could not be finished.
  int FinishRecordingClip();
  // The clip being recorded, or null; valid until the recording is finished or the pool reset.
  RecordingClip* Recording() { return recording_.get(); }

 private:
  std::string ClipPath(PoolFileKind kind, int32_t clip) const;
  void RemoveClipFiles(int32_t clip);

  Arrangement& arrangement_;
  ThumbnailCache& thumbnails_;
  const SongPosition& song_;
  WaitNotice& notice_;
  std::string folder_;
  std::string missingFolder_;
  int32_t nextNumber_ = 1;
  std::unique_ptr<RecordingClip> recording_;
};
