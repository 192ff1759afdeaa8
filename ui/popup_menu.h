#pragma once
// A list of commands that opens at a point over a capture of the screen, with separators, headings, check
// marks and accelerator labels, described by a menu string (ui/menu_string.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/window_system.h"
#include "ui/font.h"
#include "ui/palette.h"
#include "ui/primitives.h"

class PopupMenu {
 public:
  void SetMenuColours(Colour background, Colour text, Colour highlightBackground, Colour frame1,
                      Colour frame2, Colour highlightText);
  void SetMenuFont(Font* font) { font_ = font; }
  // Opens upwards from the point instead of downwards.
  void SetOpenUpwards(bool upwards) { openUpwards_ = upwards; }
  // The look of the application's menus: dark blue-grey rows in FontSmall.
  void UseApplicationStyle();

  // Shows the menu with its top-left corner at (x, y), moved to keep 5 pixels from the display's edges,
  // until an item is chosen (its id) or the menu is dismissed (0): a tap outside, which is posted again so
  // that it also reaches what lies under the menu, Escape, Left or Right, or the quit message, which is
  // posted again too. 0 at once for an empty menu. Up and Down move the highlight over the items that can
  // be chosen, Return chooses the highlighted one. The screen is restored when the menu closes.
  int32_t RunPopupMenu(Display& display, Window& window, int32_t x, int32_t y, std::string_view menu);

  // Where the pen was lifted on the chosen item, or the middle of the item Return chose (x in the low 16
  // bits, y in the high ones).
  intptr_t ReleasePoint() const { return releasePoint_; }
  // kKeyLeft or kKeyRight when that key dismissed the menu (a menu bar moves to its neighbour), else 0.
  uint32_t DismissedWith() const { return dismissedWith_; }
  // The item area of the last menu shown: right and bottom are its last column and row + 1.
  const Rect& Area() const { return area_; }

 private:
  struct Item {
    int32_t id;
    std::string label;        // without check mark and accelerator
    std::string accelerator;  // after the tab
    char check;               // '?', '*' or 0
  };

  void Layout(const Display& display, int32_t x, int32_t y);
  void Draw(Surface& surface) const;
  // The row under the point, or -1 outside the item area.
  int RowAt(intptr_t point) const;
  bool Choosable(int row) const { return row >= 0 && items_[row].id != 0; }
  // The highlight `step` choosable rows on (1 down, -1 up), wrapping round.
  void MoveHighlight(int step);
  // Handles a key; false when it closes the menu (`chosen` set when Return chose an item).
  bool Key(uint32_t code, int32_t& chosen);

  Font* font_ = &FontSmall;
  bool openUpwards_ = false;
  Colour background_ = kListBackground;
  Colour text_ = 0;
  Colour highlightBackground_ = 0x85BF;
  Colour highlightText_ = 0;
  Colour frame1_ = kPopupFrameInner;
  Colour frame2_ = kPopupFrameOuter;

  std::vector<Item> items_;
  Rect area_ = {};
  int32_t rowHeight_ = 0;
  int32_t acceleratorX_ = 0;
  int highlighted_ = 0;  // 1-based row, 0 none
  intptr_t releasePoint_ = 0;
  uint32_t dismissedWith_ = 0;
};
