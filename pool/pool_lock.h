#pragma once
// Several processes may change one pool folder: the program, an import or an unpack by the command-line
// tool. Each change (a clip number and its new file, a label with the directory cache, deletions) holds the
// folder's lock, an advisory lock on a hidden file in the folder, so none loses another's record or file.
// Within a process the lock nests: a change that calls another change holds it once.
//
// Threads: not on an audio thread (it may wait for another process).
#include <string>

#include "platform/files.h"

class PoolFolderLock {
 public:
  // The hidden file in the pool folder that carries the lock.
  static constexpr const char* kFileName = ".vantrel-pool.lock";

  // Waits for the lock. A folder where the file cannot be made (read-only) is changed without it, as no
  // other process can change it either.
  explicit PoolFolderLock(const std::string& folder);
  ~PoolFolderLock();
  PoolFolderLock(const PoolFolderLock&) = delete;
  PoolFolderLock& operator=(const PoolFolderLock&) = delete;

 private:
  std::string folder_;
  FileHandle file_;
};
