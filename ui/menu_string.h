#pragma once
// Menu strings describe popup menus and choice boxes: comma-separated items, each two decimal digits of id
// followed by its text ("01Yes,02No"). Id 00 cannot be chosen: a separator without text, a heading with
// it. In popup menus a text may begin with a check mark ("?" unticked, "*" ticked) and may hold one tab
// before an accelerator label.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kMaxMenuItems = 24;

struct MenuItem {
  int32_t id = 0;
  std::string text;  // after the id, check mark and accelerator included
};

// The items in order: empty items are skipped, and so are items that do not begin with two digits; at most
// kMaxMenuItems.
std::vector<MenuItem> ParseMenuString(std::string_view menu);

// Ticks the item with that id by turning the "?" its text begins with into "*". Menus the program ticks
// live in their own buffers, so the menu string is a std::string and never a literal. False when no such
// unticked item exists.
bool CheckMenuItem(int32_t id, std::string& menu);
