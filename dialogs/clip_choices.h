#pragma once
// The items the pool dialogs choose from: the clip groups, with "All" in front where they filter, and the
// pool's clips.
#include <array>

#include "pool/clip_list.h"
#include "ui/list_box.h"

// The clip lists' columns: the number, then the label.
inline constexpr std::array<ListColumn, 2> kClipColumns = {{{25, 0}, {200, 0}}};
// The group filters' drop-down: "All" and the nine groups fit without scrolling.
inline constexpr int32_t kGroupFilterRows = 8;
inline constexpr int32_t kGroupFilterCapacity = 12;

// "All" (kAllClipGroups) when asked, then the nine groups in their order, each with its number as value.
void FillGroupItems(UIListBox& list, bool withAll);
// The clips as items ("%03d|label", the clip's number as value), with the list's chosen item selected.
void FillClipItems(UIListBox& list, const ClipList& clips);
// The clip of the selected item, 0 when nothing is selected.
int32_t SelectedClip(const UIListBox& list);
