/*
 * Keeps the group and label of each clip in one block of fixed-size records that mirrors the cache
 * file byte for byte. Loading reads that block whole, or rebuilds it from the label files when the
 * cache file cannot be opened. Saving writes the block back through an atomic writer.
 */
#include "pool/dir_cache.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "pool/clip_group.h"
#include "pool/pool_names.h"

namespace {
constexpr size_t kCacheBytes = DirectoryCache::kRecords * DirectoryCache::kRecordBytes;
}  // namespace

DirectoryCache::DirectoryCache() : bytes_(kCacheBytes, 0) {
  // An untouched record holds the digit '0' and an empty label.
  for (int32_t clip = 1; clip <= kRecords; ++clip) Record(clip)[0] = '0';
}

DirectoryCache DirectoryCache::Load(const std::string& folder, WaitNotice& notice) {
  DirectoryCache cache;
  FileHandle file = OpenFile(JoinPath(folder, kFileName), "rb");
  if (!file) {
    // The result is ignored because the records are usable even if saving them failed.
    cache.Rebuild(folder, notice);
    return cache;
  }
  // A file of another length is read only as far as the records go; each label stays terminated.
  std::fill(cache.bytes_.begin(), cache.bytes_.end(), 0);
  fread(cache.bytes_.data(), 1, kCacheBytes, file.get());
  // Byte 0 is the group digit, 1 to 32 the label and 33 the terminator.
  for (int32_t clip = 1; clip <= kRecords; ++clip) cache.Record(clip)[kRecordBytes - 1] = 0;
  return cache;
}

bool DirectoryCache::Rebuild(const std::string& folder, WaitNotice& notice) {
  notice.Show("Building Audio Cache");
  *this = DirectoryCache();
  bool found = false;
  for (const FolderEntry& entry : ListFolder(folder, "D*.LABEL")) {
    const int32_t clip = PoolFileNumber(PoolFileKind::kLabel, entry.name);
    if (entry.isFolder || !Covers(clip)) continue;
    FileHandle file = OpenFile(JoinPath(folder, entry.name), "rb");
    if (!file) continue;
    char bytes[kRecordBytes];
    const size_t got = fread(bytes, 1, sizeof bytes, file.get());
    const char digit = got > 0 ? bytes[0] : '0';
    // A label file is the group digit followed by the label, without a length. An empty file
    // counts as digit '0' with no label.
    SetRecord(clip, GroupFromDigit(digit), std::string_view(bytes + 1, got > 0 ? got - 1 : 0));
    found = true;
  }
  // With no label found nothing is written, and that counts as success.
  const bool ok = !found || Save(folder);
  notice.Hide();
  return ok;
}

bool DirectoryCache::Save(const std::string& folder) const {
  AtomicFileWriter writer(JoinPath(folder, kFileName));
  return writer.Write(bytes_.data(), bytes_.size()) && writer.Commit();
}

int32_t DirectoryCache::Group(int32_t clip) const {
  return Covers(clip) ? GroupFromDigit(Record(clip)[0]) : 0;
}

// The view points into the records, so it must not outlive the cache or a change to it.
std::string_view DirectoryCache::Label(int32_t clip) const {
  if (!Covers(clip)) return {};
  const char* text = Record(clip) + 1;
  return std::string_view(text, strnlen(text, kLabelBytes));
}

void DirectoryCache::SetRecord(int32_t clip, int32_t group, std::string_view label) {
  if (!Covers(clip)) return;
  char* record = Record(clip);
  // Clearing first removes the tail of a longer old label. It also means that `label` must not
  // point into this same record.
  std::fill(record, record + kRecordBytes, 0);
  record[0] = GroupDigit(group);
  const size_t length = Utf8PrefixLength(label, kLabelBytes);
  if (length > 0) memcpy(record + 1, label.data(), length);
}
