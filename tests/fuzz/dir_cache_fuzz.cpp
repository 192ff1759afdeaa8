// A pool folder's dir.cache, as the clip lists read it: every clip's group and label.
#include "pool/dir_cache.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/scratch_folder.h"

int FuzzDirCacheFile(const uint8_t* data, size_t size) {
  const std::string& folder = FreshScratchFolder();
  WriteInputFile(folder, DirectoryCache::kFileName, data, size);
  WaitNotice notice;
  const DirectoryCache cache = DirectoryCache::Load(folder, notice);
  for (int32_t clip = 0; clip <= DirectoryCache::kRecords + 1; ++clip) {
    cache.Group(clip);
    FuzzCheck(cache.Label(clip).size() <= DirectoryCache::kLabelBytes, "a label fits its record");
  }
  return 0;
}
