#include "pool/pool_lock.h"

#include <algorithm>
#include <vector>

#include "foundation/thread_checks.h"
#include "platform/paths.h"

namespace {
// The folders this thread holds, each once.
thread_local std::vector<std::string> heldFolders;
}  // namespace

PoolFolderLock::PoolFolderLock(const std::string& folder) {
  CHECK_NOT_AUDIO_THREAD();
  if (std::find(heldFolders.begin(), heldFolders.end(), folder) != heldFolders.end()) return;
  FileHandle file = OpenFile(JoinPath(folder, kFileName), "ab");
  if (!file || !LockFile(file.get())) return;
  folder_ = folder;
  file_ = std::move(file);
  heldFolders.push_back(folder_);
}

PoolFolderLock::~PoolFolderLock() {
  if (!file_) return;
  std::erase(heldFolders, folder_);
  file_.reset();  // closing the file lets the lock go
}
