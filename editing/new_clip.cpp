#include "editing/new_clip.h"

#include <utility>

#include "foundation/op_result.h"
#include "pool/audio_pool.h"
#include "pool/clip_file.h"
#include "pool/pool_lock.h"
#include "pool/pool_names.h"

int NewClip::Create(AudioPool& pool, size_t bufferSize) {
  Discard();
  // The number and its file together, so another process's clip is never taken or overwritten.
  const PoolFolderLock lock(pool.Folder());
  const int32_t number = pool.NextFreeNumber();
  if (number == 0) return kOpPoolFull;
  std::string path = PoolFilePath(pool.Folder(), PoolFileKind::kSamples, number);
  std::string writing = path + ".part";
  file_ = StartSampleFile(CreateOwnedTemporaryFile(writing, "wbx", bufferSize), writing);
  if (!file_) return kOpOpenError;
  number_ = number;
  path_ = std::move(path);
  onDisk_ = std::move(writing);
  return kOpSuccess;
}

bool NewClip::Write(const int16_t* samples, size_t count) {
  return file_ && WriteClipSamples(file_.get(), samples, count) == count;
}

int NewClip::Finish() {
  if (!file_) return kOpWriteError;
  // Named while still open, and so owned: a clean-up of abandoned files never sees it unowned.
  if (!MoveFile(onDisk_, path_)) return kOpWriteError;
  onDisk_ = path_;
  return FinishSampleFile(std::move(file_));
}

void NewClip::Discard() {
  if (onDisk_.empty()) return;
  file_.reset();
  RemoveFile(onDisk_);
  onDisk_.clear();
}
