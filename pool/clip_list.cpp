/*
 * Builds the pool's clip lists as sorted items with the index of the one to select. Clip numbers
 * come from a folder's sample files or from an arrangement, are turned into text, and then pass
 * through one shared sorting step. The directory cache supplies groups and labels, so no label
 * file is opened per item when it can be read.
 */
#include "pool/clip_list.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/files.h"
#include "pool/clip_group.h"
#include "pool/dir_cache.h"
#include "pool/pool_names.h"
#include "project/arrangement.h"

namespace {
std::string ItemText(int32_t clip, const DirectoryCache* labels) {
  // "%03d" sets a minimum width: clip 7 becomes "007" and clip 1000 becomes "1000", which sorts as
  // text before "101".
  char number[16];
  snprintf(number, sizeof number, "%03d", static_cast<int>(clip));
  if (!labels) return number;
  std::string text = number;
  text += '|';
  text += labels->Label(clip);
  return text;
}

ClipList Sorted(std::vector<ListItem> items, int32_t selectedClip) {
  std::sort(items.begin(), items.end(), [](const ListItem& a, const ListItem& b) { return a.text < b.text; });
  ClipList list{std::move(items), -1};
  const auto found = std::find_if(list.items.begin(), list.items.end(), [selectedClip](const ListItem& item) {
    return item.value == selectedClip;
  });
  // Searched after sorting, as the index refers to the final order.
  if (found != list.items.end()) list.selected = static_cast<int32_t>(found - list.items.begin());
  return list;
}
}  // namespace

ClipList ListPoolClips(const std::string& folder, int32_t selectedClip, int32_t groupFilter, bool withLabels,
                       WaitNotice& notice) {
  const DirectoryCache cache = DirectoryCache::Load(folder, notice);
  std::vector<ListItem> items;
  for (const FolderEntry& entry : ListFolder(folder, "S*.WAV")) {
    const int32_t clip = PoolFileNumber(PoolFileKind::kSamples, entry.name);
    // The pattern also matches foreign names, for which the number is -1.
    if (entry.isFolder || clip <= 0) continue;
    if (groupFilter != kAllClipGroups && cache.Group(clip) != groupFilter) continue;
    items.push_back({clip, ItemText(clip, withLabels ? &cache : nullptr)});
  }
  return Sorted(std::move(items), selectedClip);
}

ClipList ListUsedClips(const Arrangement& arrangement, int32_t selectedClip) {
  std::vector<ListItem> items;
  for (int32_t clip : arrangement.UsedClips()) items.push_back({clip, ItemText(clip, nullptr)});
  return Sorted(std::move(items), selectedClip);
}
