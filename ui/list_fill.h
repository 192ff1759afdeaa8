#pragma once
// Fills a list box, or a combo's drop-down list, from plain value and text pairs: the pool's clip lists,
// effect parameter lists and the effect selector hand their items over this way.
#include <cstdint>
#include <span>
#include <string>

#include "ui/list_box.h"

struct ListEntry {
  int32_t value;     // becomes the item's data
  std::string text;  // columns separated by "|"
};

// Replaces the items (the capacity grows to hold them all), lays the list out and selects the entry at
// `selected` (-1: none). False when memory runs out.
bool FillList(UIListBox& list, std::span<const ListEntry> entries, int32_t selected);
