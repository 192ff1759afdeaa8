#pragma once
// The items the pool dialogs choose from: the clip groups, with "All" in front where they filter, and the
// pool's clips.
#include "pool/clip_list.h"
#include "ui/list_box.h"

// "All" (kAllClipGroups) when asked, then the nine groups in their order, each with its number as value.
void FillGroupItems(UIListBox& list, bool withAll);
// The clips as items ("%03d|label", the clip's number as value), with the list's chosen item selected.
void FillClipItems(UIListBox& list, const ClipList& clips);
// The clip of the selected item, 0 when nothing is selected.
int32_t SelectedClip(const UIListBox& list);
