#pragma once
// Clip labels and groups. The label file "D%05d.LABEL" holds the group digit and then the label text
// (8-bit, no terminator); the directory cache mirrors both for clips 1..999. Each change holds the pool
// folder's lock (pool_lock.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/wait_notice.h"

// The label text, cut to at most maxBytes on a character boundary; none when the clip has no label file.
std::optional<std::string> ReadClipLabel(const std::string& folder, int32_t clip, size_t maxBytes);
// The stored group; 0 without a label file or for a digit outside the groups.
int32_t ReadClipGroup(const std::string& folder, int32_t clip);

// Rewrites the label file with the clip's group (0 when it had none) and `text`, then updates the cache
// record. True when the label file was written; a failed write leaves the previous file.
bool SetClipLabel(const std::string& folder, int32_t clip, std::string_view text, WaitNotice& notice);
// Stores the group in the label file (created when missing), keeping its text, then updates the cache
// record. False for a value outside the groups or when the label file could not be written.
bool SetClipGroup(const std::string& folder, int32_t clip, int32_t group, WaitNotice& notice);
// Sets record `clip` of the folder's directory cache (rebuilding the cache when missing) and writes it
// back. False for clips outside 1..999 and when the write failed.
bool UpdateCacheRecord(const std::string& folder, int32_t clip, int32_t group, std::string_view text,
                       WaitNotice& notice);
