#pragma once
// The clip lists the pool dialogs show, as plain items for a list widget.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/wait_notice.h"

class Arrangement;

struct ListItem {
  int32_t value;
  std::string text;
};

struct ClipList {
  std::vector<ListItem> items;  // sorted by text
  int32_t selected = -1;        // index of the item to select, -1 for none
};

// One item per clip sample file in the folder whose group (from the directory cache) passes the filter
// (kAllClipGroups for all). Texts are "%03d", or "%03d|label" when labels are wanted.
ClipList ListPoolClips(const std::string& folder, int32_t selectedClip, int32_t groupFilter, bool withLabels,
                       WaitNotice& notice);
// One "%03d" item per clip some part uses.
ClipList ListUsedClips(const Arrangement& arrangement, int32_t selectedClip);
