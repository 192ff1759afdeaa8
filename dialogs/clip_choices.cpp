/*
 * Fills list boxes with clip groups or clips and reads the choice back; the item's value, not its
 * row, carries the number.
 */
#include "dialogs/clip_choices.h"

#include "pool/clip_group.h"

void FillGroupItems(UIListBox& list, bool withAll) {
  list.ClearItems();
  if (withAll) list.AddItem("All", kAllClipGroups, 0);
  for (int32_t group = 0; group < kClipGroupCount; ++group) list.AddItem(ClipGroupName(group), group, 0);
}

void FillClipItems(UIListBox& list, const ClipList& clips) {
  list.ClearItems();
  for (const ListItem& item : clips.items) list.AddItem(item.text, item.value, 0);
  list.SetSelection(clips.selected);
  list.LayoutList();
}

int32_t SelectedClip(const UIListBox& list) {
  const int32_t index = list.GetSelection();
  // A negative index is an empty selection.
  return index < 0 ? 0 : list.GetItemData(index);
}
