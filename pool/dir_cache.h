#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/wait_notice.h"

// The group and label of every pool clip 1..999, kept in one file per pool folder ("dir.cache": 999 records
// of 34 bytes, no header) so that clip lists need not open every label file.
class DirectoryCache {
 public:
  static constexpr int32_t kRecords = 999;
  static constexpr int32_t kRecordBytes = 34;
  static constexpr size_t kLabelBytes = 32;
  static constexpr const char* kFileName = "dir.cache";

  DirectoryCache();

  // The folder's dir.cache as stored, or rebuilt from the label files when it cannot be read.
  static DirectoryCache Load(const std::string& folder, WaitNotice& notice);
  // Fills the records from the label files and writes dir.cache when at least one label was found. The
  // records stand even when that write fails, which makes the result false.
  bool Rebuild(const std::string& folder, WaitNotice& notice);
  bool Save(const std::string& folder) const;

  static bool Covers(int32_t clip) { return clip >= 1 && clip <= kRecords; }
  // Clips outside 1..999 have group 0 and an empty label.
  int32_t Group(int32_t clip) const;
  std::string_view Label(int32_t clip) const;
  // The label is cut to 32 bytes on a character boundary. Clips outside 1..999 are ignored.
  void SetRecord(int32_t clip, int32_t group, std::string_view label);

 private:
  char* Record(int32_t clip) { return bytes_.data() + (clip - 1) * kRecordBytes; }
  const char* Record(int32_t clip) const { return bytes_.data() + (clip - 1) * kRecordBytes; }

  std::vector<char> bytes_;
};
