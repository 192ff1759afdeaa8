#pragma once
// A scrollable list of items in up to five columns (an item's text holds them separated by "|"), with
// optional icons and check boxes, tap and double-tap selection, a tap-and-hold notice and key navigation.
// Notifications go to the parent as commands (ListNotification) with the list as lparam.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/font.h"
#include "ui/image_strip.h"
#include "ui/palette.h"
#include "ui/primitives.h"
#include "ui/scroll_bar.h"
#include "ui/tobject.h"

enum ListNotification : uint16_t {
  kListSelectionChanged = 1,  // a tap (other than a double tap), or the up or down key
  kListActivated = 2,         // a second tap on the selected row within 500 ms, or Enter
  kListHeld = 10,             // the pen stayed down 500 ms; lparam = its screen position (x low, y high)
  kListPenLifted = 11,
};

enum ListItemFlag : uint32_t {
  kItemNoCheckBox = 0x10,  // the file list's folders
  kItemChecked = 0x10000,
};

enum ListStyle : uint32_t {
  kListIcons = 1,   // a 16 x 16 icon before the first column; rows 17 high
  kListCached = 2,  // repaints copy the list as last drawn until something changes
  kListDirty = 4,   // state: the cached image is out of date
  kListCheckBoxes = 8,
};

inline constexpr uint32_t kListHoldTimer = 1001;
inline constexpr uint32_t kListHoldTimerPeriodMs = 50;
inline constexpr uint32_t kListDoubleTapMs = 500;
inline constexpr uint32_t kListHoldMs = 500;
inline constexpr int kListMaxColumns = 5;

struct ListColumn {
  uint16_t width = 0;
  uint16_t alignment = 0;  // 0 left, 1 right
};

struct ListColours {
  Colour selection = kSelection;  // fill of the selected row
  Colour selectedText = kSelectedText;
  Colour background = kListBackground;
  Colour text = 0;
  Colour frame = 0;
};

// Lets the owner replace an item's icon strip and icon number (the item's data) before it is drawn; it is
// given the item's first-column text and flags.
using ListIconCallback = void (*)(const ImageStrip*& icons, int32_t& icon, std::string_view firstColumn,
                                  uint32_t flags);

class UIListBox : public TObject {
 public:
  UIListBox();
  // Stops the hold timer if it still runs.
  ~UIListBox();

  // Drops every item and makes room for `capacity` items; false when memory runs out (no room is left).
  bool SetListCapacity(int32_t capacity);
  // Appends a copy of the text; false when the list is full or memory runs out. The key stays with the item
  // for its owner and is never shown (the file list keeps each entry's real name there).
  bool AddItem(std::string_view text, int32_t data, uint32_t flags, std::string_view key = {});
  // The same position is selected again afterwards (the item after it, or the new last one).
  void RemoveItem(int32_t index);
  // Afterwards the first item added is selected.
  void ClearItems();

  // -1 clears the selection; other indexes are limited to the last item and scrolled into view.
  void SetSelection(int32_t index);
  // -1 when nothing is selected or the list is empty. The selected item may lie out of view.
  int32_t GetSelection() const;
  // These give -1 (text and key: empty) for an index out of range.
  int32_t GetItemData(int32_t index) const;
  int32_t GetItemFlags(int32_t index) const;
  std::string_view GetItemText(int32_t index) const;
  std::string_view GetItemKey(int32_t index) const;
  void SetItemFlags(int32_t index, uint32_t flags);
  // The first index with that data, or -1.
  int32_t FindItemByData(int32_t data) const;
  // The text between the (column - 1)th and the column-th "|"; empty when the item has fewer columns,
  // nothing for an index out of range.
  std::optional<std::string> GetColumnText(int32_t index, int32_t column) const;
  // Orders the items by the column's text: an item whose text starts with "." first, then items flagged
  // kItemNoCheckBox (folders), then without regard to case, ascending (direction 1) or descending (-1).
  void SortItems(int32_t column, int32_t direction);

  // At most five; a single column takes the list's whole width.
  void SetColumns(std::span<const ListColumn> columns);
  // kListIcons sets the row height to 17.
  void SetListStyle(uint32_t style);
  // The row height becomes the font's height + 4.
  void SetListFont(Font* font);
  void SetListColours(const ListColours& colours);
  // Check-box images: row 0 ticked, row 1 not.
  void SetCheckImage(const ImageStrip* strip, int32_t column);
  // The arrows of the scroll bar.
  void SetArrowStrip(const ImageStrip* strip);
  // 16 x 16 cells; an item's icon is the cell its data names.
  void SetIconList(const ImageStrip* icons) { icons_ = icons; }
  void SetIconCallback(ListIconCallback callback) { iconCallback_ = callback; }

  // Visible rows, scroll bar and column rectangles from the current size.
  void LayoutList();
  // As high as min(maximumRows, item count) rows; the scroll bar shows only when more items remain.
  void FitRows(int32_t maximumRows);
  int32_t HeightForRows(int32_t rows) const { return rowHeight_ * rows + 2; }

  // Ticks every item that has a check box.
  void CheckAllItems();
  // The first-column texts of the ticked items, in list order.
  std::vector<std::string> GetCheckedItems() const;

  int32_t ItemCount() const { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return capacity_; }
  int32_t Top() const { return top_; }
  int32_t VisibleRows() const { return visibleRows_; }
  int32_t RowHeight() const { return rowHeight_; }
  uint32_t ListStyle() const { return style_; }
  const ListColours& Colours() const { return colours_; }
  Font* ListFont() const { return font_; }
  UIScrollBar& ScrollBar() { return scrollBar_; }

  // The columns of an item text drawn as one row whose top is rowTop, with the list's column layout placed
  // at `origin` (screen); columns starting at or beyond textRight (relative to origin) are left out. The
  // combo box draws its chosen item with it.
  void DrawColumns(Surface& surface, std::string_view text, Point origin, int32_t rowTop, Colour colour,
                   int32_t textRight) const;

  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  struct Item {
    int32_t data;
    uint32_t flags;
    std::string text;
    std::string key;
  };

  bool ValidIndex(int32_t index) const { return index >= 0 && index < ItemCount(); }
  void MarkDirty() { style_ |= kListDirty; }
  void Notify(uint16_t code, intptr_t lparam);
  void SyncScrollBar();
  int32_t PenDown(int32_t x, int32_t y);
  int32_t PressKey(uint32_t key);
  void Paint(Surface& surface);
  void PaintRow(Surface& surface, Point at, int32_t row, int32_t textRight);

  uint32_t style_ = 0;
  int32_t selected_ = -1;  // an item index, -1 none
  int32_t top_ = 0;
  int32_t capacity_ = 0;
  int32_t visibleRows_ = 0;
  int32_t columnCount_ = 1;
  std::array<ListColumn, kListMaxColumns> columns_ = {};
  int32_t rowHeight_ = 16;
  std::optional<uint32_t> lastTap_;
  uint32_t penDownTime_ = 0;
  std::optional<Point> penAt_;  // while the pen is down on the list
  ListColours colours_;
  SurfacePtr cache_;
  const ImageStrip* arrows_ = nullptr;
  const ImageStrip* checkStrip_ = nullptr;
  int32_t checkColumn_ = 0;
  const ImageStrip* icons_ = nullptr;
  UIScrollBar scrollBar_;
  Font* font_ = nullptr;
  std::vector<Item> items_;
  std::array<Rect, kListMaxColumns> columnRects_ = {};
  ListIconCallback iconCallback_ = nullptr;
};
