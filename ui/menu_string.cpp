/*
 * Splits a menu string at its commas, either to list the items or to tick one in place. Both
 * functions share the walk in ForEachItem, which stops when the visitor returns false.
 */
#include "ui/menu_string.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool HasId(std::string_view item) {
  return item.size() >= 2 && IsDigit(item[0]) && IsDigit(item[1]);
}

int32_t IdOf(std::string_view item) {
  return (item[0] - '0') * 10 + (item[1] - '0');
}

// Calls `visit` with the offset and text of every item, empty ones included, until it returns false.
template <typename Visit>
void ForEachItem(std::string_view menu, Visit visit) {
  size_t start = 0;
  // The "<=" visits the empty item after a trailing comma; after the last item start is size + 1,
  // which ends the loop.
  while (start <= menu.size()) {
    const size_t comma = std::min(menu.find(',', start), menu.size());
    if (!visit(start, menu.substr(start, comma - start))) return;
    start = comma + 1;
  }
}

}  // namespace

std::vector<MenuItem> ParseMenuString(std::string_view menu) {
  std::vector<MenuItem> items;
  ForEachItem(menu, [&items](size_t, std::string_view item) {
    if (HasId(item)) items.push_back({IdOf(item), std::string(item.substr(2))});
    return items.size() < kMaxMenuItems;
  });
  return items;
}

bool CheckMenuItem(int32_t id, std::string& menu) {
  bool ticked = false;
  ForEachItem(menu, [&](size_t offset, std::string_view item) {
    if (!HasId(item) || IdOf(item) != id || item.size() < 3 || item[2] != '?') return true;
    // One character replaces another, so the views into menu keep their length.
    menu[offset + 2] = '*';
    ticked = true;
    return false;
  });
  return ticked;
}
