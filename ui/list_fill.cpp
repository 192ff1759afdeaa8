/*
 * Refills a list box in a fixed order: SetListCapacity drops the old items, then come the appends,
 * the layout and the selection.
 */
#include "ui/list_fill.h"

#include <algorithm>

bool FillList(UIListBox& list, std::span<const ListEntry> entries, int32_t selected) {
  const auto count = static_cast<int32_t>(entries.size());
  if (!list.SetListCapacity(std::max(list.Capacity(), count))) return false;
  for (const ListEntry& entry : entries) {
    if (!list.AddItem(entry.text, entry.value, 0)) return false;
  }
  list.LayoutList();
  list.SetSelection(selected);
  return true;
}
