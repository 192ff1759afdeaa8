/*
 * Checks the reading of menu strings, in which commas part the items and an item starts with a
 * two-digit id, and the ticking of an item inside such a string. The tests share no state; parsed
 * items are compared as "id:text" strings.
 */
#include "ui/menu_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Describe(const std::vector<MenuItem>& items) {
  std::vector<std::string> out;
  for (const MenuItem& item : items) out.push_back(std::to_string(item.id) + ":" + item.text);
  return out;
}

TEST(MenuString, ItemsAreTwoDigitIdsAndTheirTexts) {
  // An item of just two digits is kept with an empty text, as "00" gives "0:". The marks "?" and
  // "*" stay in the text.
  struct Case {
    const char* menu;
    std::vector<std::string> items;
  } cases[] = {
      {"01Yes,02No", {"1:Yes", "2:No"}},
      {"01Set Loop Start,02Set Loop End,00,03Clear Loop Points",
       {"1:Set Loop Start", "2:Set Loop End", "0:", "3:Clear Loop Points"}},
      {"01Markers,,02Loop Points,", {"1:Markers", "2:Loop Points"}},  // empty items are skipped
      {"01?Metronome,04*Count In,99Toggle Marker\tButton A",
       {"1:?Metronome", "4:*Count In", "99:Toggle Marker\tButton A"}},
      {"00Heading,7x,Yes,12", {"0:Heading", "12:"}},  // items without two digits are skipped
      {"", {}},
      {",", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(ParseMenuString(c.menu)), c.items) << c.menu;
}

TEST(MenuString, AtMost24ItemsAreRead) {
  std::string menu;
  // Ids start at 10 to have two digits. Of the 30 items the first 24 are read, so the last id is
  // 10 + 23 = 33.
  for (int i = 10; i < 40; ++i) menu += std::to_string(i) + "Item,";
  const std::vector<MenuItem> items = ParseMenuString(menu);
  ASSERT_EQ(items.size(), kMaxMenuItems);
  EXPECT_EQ(items.back().id, 33);
}

TEST(MenuString, CheckMenuItemTicksOnlyThatItemInItsOwnBuffer) {
  static const char kSettings[] = "01?Metronome,04?Count In,14?Count In Twice";
  std::string menu = kSettings;  // the program ticks a copy, never the literal
  // The tick turns "?" into "*" in place. Item 14 also has a "4?" and must stay as it is, since
  // both digits make the id.
  EXPECT_TRUE(CheckMenuItem(4, menu));
  EXPECT_EQ(menu, "01?Metronome,04*Count In,14?Count In Twice");
  EXPECT_STREQ(kSettings, "01?Metronome,04?Count In,14?Count In Twice");
  EXPECT_FALSE(CheckMenuItem(4, menu));  // already ticked
  EXPECT_FALSE(CheckMenuItem(7, menu));  // no such item
  std::string plain = "02Loop,03";
  EXPECT_FALSE(CheckMenuItem(2, plain));  // no check box to tick
  EXPECT_FALSE(CheckMenuItem(3, plain));  // nothing after the id
  EXPECT_EQ(plain, "02Loop,03");
}

}  // namespace
