/*
 * Treats the label file as the original and the directory cache as its copy. Each setter holds the
 * folder's lock, reads what it must keep, writes the whole label file anew and touches the cache
 * only once that write succeeded. SetClipLabel keeps the digit and replaces the text, SetClipGroup
 * does the reverse; both end in UpdateCacheRecord, which takes the lock again.
 */
#include "pool/clip_labels.h"

#include "platform/files.h"
#include "platform/text_encoding.h"
#include "pool/clip_group.h"
#include "pool/dir_cache.h"
#include "pool/pool_lock.h"
#include "pool/pool_names.h"

namespace {
std::string LabelPath(const std::string& folder, int32_t clip) {
  return PoolFilePath(folder, PoolFileKind::kLabel, clip);
}

// Writes the label file anew: the group digit, then `text`, then whatever `tail` still holds.
bool WriteLabelFile(const std::string& folder, int32_t clip, char digit, std::string_view text, FILE* tail) {
  AtomicFileWriter writer(LabelPath(folder, clip));
  bool ok = writer.Write(&digit, 1) && writer.Write(text.data(), text.size());
  char buffer[4096];
  while (ok && tail) {
    const size_t got = fread(buffer, 1, sizeof buffer, tail);
    if (got == 0) break;
    ok = writer.Write(buffer, got);
  }
  return ok && writer.Commit();
}

// Reads the text back from the new file, because SetClipGroup streams it through without holding
// it.
void UpdateRecordFromFile(const std::string& folder, int32_t clip, WaitNotice& notice) {
  const std::optional<std::string> label = ReadClipLabel(folder, clip, DirectoryCache::kLabelBytes);
  UpdateCacheRecord(folder, clip, ReadClipGroup(folder, clip), label.value_or(""), notice);
}
}  // namespace

std::optional<std::string> ReadClipLabel(const std::string& folder, int32_t clip, size_t maxBytes) {
  FileHandle file = OpenFile(LabelPath(folder, clip), "rb");
  if (!file) return std::nullopt;
  // The digit, the text and one byte more, which tells whether the cut falls inside a character.
  std::string text(maxBytes + 2, '\0');
  const size_t got = fread(text.data(), 1, text.size(), file.get());
  // A lone digit or an empty file is an empty label, unlike a missing file, which gives none.
  if (got <= 1) return std::string();
  text.resize(got);
  const std::string_view label = std::string_view(text).substr(1);
  // With maxBytes 4 and "abcé", five bytes in UTF-8, the result is "abc".
  return std::string(label.substr(0, Utf8PrefixLength(label, maxBytes)));
}

int32_t ReadClipGroup(const std::string& folder, int32_t clip) {
  FileHandle file = OpenFile(LabelPath(folder, clip), "rb");
  if (!file) return 0;
  const int digit = fgetc(file.get());
  return digit == EOF ? 0 : GroupFromDigit(static_cast<char>(digit));
}

bool SetClipLabel(const std::string& folder, int32_t clip, std::string_view text, WaitNotice& notice) {
  const PoolFolderLock lock(folder);
  // Read before the rewrite, which replaces the digit.
  const int32_t group = ReadClipGroup(folder, clip);
  const bool written = WriteLabelFile(folder, clip, GroupDigit(group), text, nullptr);
  if (written) UpdateCacheRecord(folder, clip, group, text, notice);
  return written;
}

bool SetClipGroup(const std::string& folder, int32_t clip, int32_t group, WaitNotice& notice) {
  if (!IsClipGroup(group)) return false;
  const PoolFolderLock lock(folder);
  FileHandle old = OpenFile(LabelPath(folder, clip), "rb");
  // Steps past the old digit so the tail holds text alone; an empty file counts as missing.
  if (old && fgetc(old.get()) == EOF) old.reset();
  const bool written = WriteLabelFile(folder, clip, GroupDigit(group), {}, old.get());
  old.reset();
  if (written) UpdateRecordFromFile(folder, clip, notice);
  return written;
}

bool UpdateCacheRecord(const std::string& folder, int32_t clip, int32_t group, std::string_view text,
                       WaitNotice& notice) {
  if (!DirectoryCache::Covers(clip)) return false;
  // Spans load and save, so two changes cannot start from the same cache and lose one record.
  const PoolFolderLock lock(folder);
  DirectoryCache cache = DirectoryCache::Load(folder, notice);
  cache.SetRecord(clip, group, text);
  return cache.Save(folder);
}
