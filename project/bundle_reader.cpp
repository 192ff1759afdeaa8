// Loading a bundle: its clips into a folder of the user's choice, then its project.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

#include "foundation/file_stream.h"
#include "foundation/little_endian.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "pool/dir_cache.h"
#include "pool/pool_lock.h"
#include "pool/pool_names.h"
#include "project/bundle.h"
#include "project/controller_file.h"
#include "project/project_file.h"

namespace {

constexpr const char* kTemporaryProject = "TEMP$$$.VTPROJ";
constexpr PoolFileKind kClipFiles[] = {PoolFileKind::kSamples, PoolFileKind::kThumbnail,
                                       PoolFileKind::kLabel};
// A clip number and three empty records: the least a clip takes in the file.
constexpr int64_t kLeastClipBytes = 4 + 3 * 5;

// Deletes a file when it goes out of scope.
class RemovedOnExit {
 public:
  explicit RemovedOnExit(std::string path) : path_(std::move(path)) {}
  ~RemovedOnExit() { RemoveFile(path_); }
  RemovedOnExit(const RemovedOnExit&) = delete;
  RemovedOnExit& operator=(const RemovedOnExit&) = delete;

 private:
  std::string path_;
};

// Extracts the clip's three records under temporary names and renames them over its files only when all
// three are complete and on the disk, so neither a failure nor a crash leaves a cut-off clip in place of a
// good one. The temporary files stay open (and so owned) until they are renamed; the change holds the pool
// folder's lock. Returns how the extraction ended.
int ExtractClip(FILE* bundle, const std::string& folder, int32_t clip) {
  const PoolFolderLock lock(folder);
  std::array<std::string, 3> temporary;
  std::array<FileHandle, 3> files;
  int result = kOpSuccess;
  for (size_t i = 0; i < temporary.size() && result == kOpSuccess; ++i) {
    temporary[i] = PoolFilePath(folder, kClipFiles[i], clip) + ".part";
    files[i] = CreateOwnedTemporaryFile(temporary[i]);
    result = files[i] ? ExtractEmbeddedFile(bundle, files[i].get()) : kOpWriteError;
    if (result == kOpSuccess && !SyncStream(files[i].get())) result = kOpWriteError;
  }
  for (size_t i = 0; i < temporary.size() && result == kOpSuccess; ++i)
    if (rename(temporary[i].c_str(), PoolFilePath(folder, kClipFiles[i], clip).c_str()) != 0)
      result = kOpWriteError;
  if (result != kOpSuccess)
    for (size_t i = 0; i < temporary.size(); ++i)
      if (files[i]) RemoveFile(temporary[i]);
  return result;
}

// Reads the clip count, which may claim no more clips than the rest of the file can hold.
bool ReadClipCount(FILE* bundle, int64_t bundleSize, int32_t& count) {
  return ReadLe32(bundle, count) && (count <= 0 || count <= (bundleSize - ftello(bundle)) / kLeastClipBytes);
}

bool IsPoolClip(int32_t clip) {
  return clip >= 1 && clip <= AudioPool::kMaxClip;
}

struct ReplacedClip {
  int32_t clip;
  PoolFileKind kind;
};

// The first file in the folder that unpacking would replace with other bytes, read from the clip count on.
// A bundle that ends early or names no pool clip ends the search there, as it will end the unpacking.
std::optional<ReplacedClip> FindReplacedClip(FILE* bundle, int64_t bundleSize, const std::string& folder) {
  int32_t count;
  if (!ReadClipCount(bundle, bundleSize, count)) return std::nullopt;
  for (int32_t i = 0; i < count; ++i) {
    int32_t clip;
    if (!ReadLe32(bundle, clip) || !IsPoolClip(clip)) return std::nullopt;
    for (PoolFileKind kind : kClipFiles) {
      const std::string path = PoolFilePath(folder, kind, clip);
      if (!PathExists(path)) {
        if (!SkipEmbeddedFile(bundle)) return std::nullopt;
      } else if (!EmbeddedFileMatches(bundle, path)) {
        return ReplacedClip{clip, kind};
      }
    }
  }
  return std::nullopt;
}

// Clips of the same numbers but other contents belong to another song: unpacking goes on only when the user
// says so. False when the load is to end.
bool MayReplaceClips(FILE* bundle, int64_t bundleSize, const std::string& folder, DocumentPrompts& prompts) {
  const std::optional<ReplacedClip> replaced = FindReplacedClip(bundle, bundleSize, folder);
  if (!replaced) return true;
  return prompts.Ask("Load Bundle", "Replace clips?\r\rThe folder " + folder +
                                        " already holds a different clip " + std::to_string(replaced->clip) +
                                        " (" + PoolFileName(replaced->kind, replaced->clip) + ").");
}

// Unpacks the clips into the folder. Returns how that ended; `replaced` counts the clips whose files changed.
int UnpackClips(FILE* bundle, int64_t bundleSize, const std::string& folder, DocumentPrompts& prompts,
                int32_t& replaced) {
  int32_t count;
  if (!ReadClipCount(bundle, bundleSize, count)) return kOpReadError;
  prompts.BeginProgress("Loading Bundle", "Please wait!", std::max(count, 0));
  int result = kOpSuccess;
  for (int32_t i = 0; i < count && result == kOpSuccess; ++i) {
    int32_t clip;
    if (!ReadLe32(bundle, clip) || !IsPoolClip(clip)) {
      result = kOpReadError;
      break;
    }
    result = ExtractClip(bundle, folder, clip);
    if (result != kOpSuccess) break;
    ++replaced;
    if (!prompts.AdvanceProgress(i + 1)) result = kOpReadError;
  }
  prompts.EndProgress();
  return result;
}

}  // namespace

int LoadBundle(Document& doc, const std::string& path, DocumentPrompts& prompts) {
  FileHandle bundle = OpenFile(path, "rb", 65536);
  if (!bundle || IsFolder(path)) return kOpOpenError;
  const int64_t size = FileSize(path);
  const int version = fgetc(bundle.get());
  if (version == EOF) return kOpReadError;
  if (version != kBundleVersion) return kOpIncompatibleVersion;
  // The events wait here until the rest has loaded, so a failed load keeps the open project's.
  ControllerList events;
  if (const int result = ReadControllerBlock(bundle.get(), size - 1, events); result != kOpSuccess)
    return result;

  const std::optional<std::string> chosen = prompts.ChooseFolder("Destination Folder", doc.pool.Folder());
  if (!chosen) return kOpReadError;
  const std::string resolved = ResolvePath(ProgramFolder(), *chosen);
  // Decided before anything is written, so that No leaves the folder and the open project as they were.
  const int64_t clipsStart = ftello(bundle.get());
  if (!MayReplaceClips(bundle.get(), size, resolved, prompts)) return kOpAborted;
  if (fseeko(bundle.get(), clipsStart, SEEK_SET) != 0) return kOpReadError;
  if (!MakeFolders(resolved)) return kOpWriteError;
  doc.pool.ChangeFolder(resolved, false);
  const std::string folder = doc.pool.Folder();

  int32_t replaced = 0;
  const int unpacked = UnpackClips(bundle.get(), size, folder, prompts, replaced);
  if (replaced > 0) {
    // The labels changed underneath: the cache is rebuilt from them, and previews are made anew.
    const PoolFolderLock lock(folder);
    RemoveFile(JoinPath(folder, DirectoryCache::kFileName));
    doc.thumbnails.Clear();
  }
  if (unpacked != kOpSuccess) return unpacked;

  const std::string projectPath = JoinPath(folder, kTemporaryProject);
  const RemovedOnExit removeProject(projectPath);
  // Held open, and so owned, while it is read.
  const FileHandle project = CreateOwnedTemporaryFile(projectPath);
  if (!project) return kOpWriteError;
  if (const int extracted = ExtractEmbeddedFile(bundle.get(), project.get()); extracted != kOpSuccess)
    return extracted;
  if (LoadProject(doc, projectPath, {.checkMissingClips = false, .readControllerFile = false}, prompts) !=
      kOpSuccess)
    return kOpReadError;

  doc.pool.ChangeFolder(folder, false);
  const std::span<const ControllerEvent> loaded = events.Events();
  doc.arrangement.Controllers().Replace(std::vector<ControllerEvent>(loaded.begin(), loaded.end()));
  return kOpSuccess;
}
