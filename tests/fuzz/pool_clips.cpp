/*
 * Writes clip n as n * 1000 samples of the constant value n * 100, so clip 2 is 2000 samples of
 * 200.
 */
#include "tests/fuzz/pool_clips.h"

#include <vector>

#include "pool/clip_file.h"
#include "pool/pool_names.h"

void WritePoolClips(const std::string& folder) {
  for (int32_t clip : {1, 2}) {
    const std::vector<int16_t> samples(static_cast<size_t>(clip) * 1000, static_cast<int16_t>(clip * 100));
    FileHandle file = OpenSampleFile(PoolFilePath(folder, PoolFileKind::kSamples, clip), "wb", 0);
    WriteClipSamples(file.get(), samples.data(), samples.size());
    FinishSampleFile(std::move(file));
  }
}
