// Saving a bundle: the controller events, the clips the parts use and the project file in one file.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/file_stream.h"
#include "foundation/little_endian.h"
#include "foundation/lzss.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/pool_names.h"
#include "project/bundle.h"
#include "project/controller_file.h"
#include "project/project_file.h"

namespace {

// Audio seldom shrinks, so a file's first 64 KiB decide whether encoding the whole of it is worth a try.
constexpr size_t kTrialBytes = 64 << 10;
// Larger files are stored as they are rather than held whole in memory for encoding.
constexpr int64_t kMaxEncodedBytes = 64 << 20;
constexpr size_t kCopyBlock = 64 << 10;

// Writes the data as a record, LZSS-encoded when that comes out smaller.
bool WriteSmallestRecord(FILE* bundle, const uint8_t* data, size_t size) {
  const std::vector<uint8_t> encoded = LzssEncode(data, size);
  if (encoded.size() >= size) return WriteEmbeddedFile(bundle, data, size, EmbeddedMethod::kStored);
  return WriteEmbeddedHeader(bundle, EmbeddedMethod::kLzss, encoded.size()) &&
         fwrite(encoded.data(), 1, encoded.size(), bundle) == encoded.size();
}

// Writes `size` more bytes of `source` into the bundle: 0, 2 when the file ends early, 3 when a write fails.
int CopyBytes(FILE* source, FILE* bundle, int64_t size) {
  std::vector<uint8_t> block(kCopyBlock);
  while (size > 0) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(size, kCopyBlock));
    if (fread(block.data(), 1, want, source) != want) return kOpReadError;
    if (fwrite(block.data(), 1, want, bundle) != want) return kOpWriteError;
    size -= static_cast<int64_t>(want);
  }
  return kOpSuccess;
}

// Writes the file as a record, LZSS-encoded when that comes out smaller, else stored. A missing file that is
// not `required` gives an empty record.
int WriteFileRecord(FILE* bundle, const std::string& path, bool required) {
  FileHandle file = OpenFile(path, "rb", kCopyBlock);
  if (!file) {
    if (required) return kOpReadError;
    return WriteEmbeddedHeader(bundle, EmbeddedMethod::kStored, 0) ? kOpSuccess : kOpWriteError;
  }
  const int64_t size = FileSize(path);
  if (size < 0 || size > UINT32_MAX) return kOpReadError;
  std::vector<uint8_t> data(static_cast<size_t>(std::min<int64_t>(size, kTrialBytes)));
  if (fread(data.data(), 1, data.size(), file.get()) != data.size()) return kOpReadError;

  if (data.size() < static_cast<size_t>(size) && size <= kMaxEncodedBytes &&
      LzssEncode(data.data(), data.size()).size() < data.size()) {
    const size_t head = data.size();
    data.resize(static_cast<size_t>(size));
    if (fread(data.data() + head, 1, data.size() - head, file.get()) != data.size() - head)
      return kOpReadError;
  }
  if (data.size() == static_cast<size_t>(size))
    return WriteSmallestRecord(bundle, data.data(), data.size()) ? kOpSuccess : kOpWriteError;
  if (!WriteEmbeddedHeader(bundle, EmbeddedMethod::kStored, static_cast<uint64_t>(size)) ||
      fwrite(data.data(), 1, data.size(), bundle) != data.size())
    return kOpWriteError;
  return CopyBytes(file.get(), bundle, size - static_cast<int64_t>(data.size()));
}

int WriteClips(FILE* bundle, const Document& doc, const std::vector<int32_t>& clips,
               DocumentPrompts& prompts) {
  if (!WriteLe32(bundle, static_cast<int32_t>(clips.size()))) return kOpWriteError;
  for (size_t i = 0; i < clips.size(); ++i) {
    if (!WriteLe32(bundle, clips[i])) return kOpWriteError;
    for (PoolFileKind kind : {PoolFileKind::kSamples, PoolFileKind::kThumbnail, PoolFileKind::kLabel}) {
      const int result = WriteFileRecord(bundle, PoolFilePath(doc.pool.Folder(), kind, clips[i]),
                                         kind == PoolFileKind::kSamples);
      if (result != kOpSuccess) return result;
    }
    if (!prompts.AdvanceProgress(static_cast<int32_t>(i + 1))) return kOpAborted;
  }
  return kOpSuccess;
}

}  // namespace

std::vector<int32_t> CarriedClips(const Document& doc) {
  std::vector<int32_t> clips;
  for (int32_t clip : doc.arrangement.UsedClips())
    if (clip >= 1 && clip <= AudioPool::kMaxClip &&
        PathExists(PoolFilePath(doc.pool.Folder(), PoolFileKind::kSamples, clip)))
      clips.push_back(clip);
  return clips;
}

int SaveBundle(const Document& doc, const std::string& path, DocumentPrompts& prompts) {
  AtomicFileWriter writer(path, 65536);
  if (!writer.IsOpen()) return kOpOpenError;
  FILE* bundle = writer.Stream();
  if (fputc(kBundleVersion, bundle) == EOF || !WriteControllerBlock(bundle, doc.arrangement.Controllers()))
    return kOpWriteError;

  const std::vector<int32_t> clips = CarriedClips(doc);
  prompts.BeginProgress("Saving Bundle", "Please wait!", static_cast<int32_t>(clips.size()));
  const int result = WriteClips(bundle, doc, clips, prompts);
  prompts.EndProgress();
  if (result != kOpSuccess) return result;

  const std::string project = ProjectFileImage(doc);
  const bool ok =
      WriteSmallestRecord(bundle, reinterpret_cast<const uint8_t*>(project.data()), project.size());
  return ok && writer.Commit() ? kOpSuccess : kOpWriteError;
}
