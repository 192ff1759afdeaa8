#include "pool/clip_stream.h"

#include <sys/types.h>

#include <algorithm>

#include "pool/clip_file.h"
#include "pool/pool_names.h"

ClipStream ClipStream::Open(const std::string& folder, int32_t clip, int64_t startOffset,
                            int32_t readCacheSize) {
  ClipStream stream;
  stream.file_ = OpenSampleFile(PoolFilePath(folder, PoolFileKind::kSamples, clip), "rb",
                                static_cast<size_t>(std::max(readCacheSize, 0)));
  const int64_t sampleBytes = 2 * std::clamp<int64_t>(startOffset, 0, kMaxClipSamples);
  if (!stream.file_ || fseeko(stream.file_.get(), kClipHeaderBytes + sampleBytes, SEEK_SET) != 0)
    stream.Close();
  return stream;
}

size_t ClipStream::Read(int16_t* samples, size_t count) {
  return file_ ? fread(samples, sizeof(int16_t), count, file_.get()) : 0;
}

bool ClipStream::Skip(int64_t bytes) {
  return file_ && fseeko(file_.get(), bytes, SEEK_CUR) == 0;
}

int64_t ClipStream::Tell() const {
  return file_ ? ftello(file_.get()) : -1;
}

void ClipStream::Close() { file_.reset(); }
