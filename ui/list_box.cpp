/*
 * Keeps a scrolling list of items and reports taps and keys to the parent as commands. top_ is the
 * item in the first row and selected_ the chosen index; SyncScrollBar copies the count and top_ to
 * the scroll bar, whose commands bring its value back into top_. LayoutList must run after a
 * change of size, style, columns or font, because painting, keys and pen all rely on the row count
 * or column rectangles it computes. With the cached style, painting reuses a saved picture until a
 * change marks the list dirty.
 */
#include "ui/list_box.h"

#include <algorithm>
#include <new>
#include <utility>

#include "ui/blit.h"
#include "ui/desktop.h"
#include "ui/surface_ops.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

namespace {

constexpr uint16_t kScrollBarId = 1;
constexpr int32_t kIconSize = 16;
constexpr int32_t kIconRowHeight = 17;

// The column-th "|"-separated part of the text; empty when there are fewer.
std::string_view ColumnOf(std::string_view text, int32_t column) {
  for (; column > 0; --column) {
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos) return {};
    text.remove_prefix(bar + 1);
  }
  // For "a|b|c" and column 1 the loop drops "a|" and this returns "b"; the last column runs to the
  // end of the text.
  return text.substr(0, text.find('|'));
}

// Only A to Z are folded; other bytes compare by their unsigned code. A text that is the beginning
// of the other sorts first.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
  };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (const int d = lower(a[i]) - lower(b[i])) return d;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

Window* CurrentWindow() {
  return CurrentDesktop() ? CurrentDesktop()->GetWindow() : nullptr;
}

uint32_t Now() {
  Window* window = CurrentWindow();
  return window ? window->Time().Milliseconds() : 0;
}

}  // namespace

UIListBox::UIListBox() {
  type_ = kTypeListBox;
  scrollBar_.SetCaption(kScrollBarId, nullptr, kCaptionBelow);
  AddChild(&scrollBar_);
}

UIListBox::~UIListBox() {
  // penAt_ is set while a hold is being timed; the window's timer would otherwise go on after the
  // list is gone.
  if (penAt_) {
    if (Window* window = CurrentWindow()) window->KillTimer(kListHoldTimer);
  }
}

bool UIListBox::SetListCapacity(int32_t capacity) {
  ClearItems();
  items_.shrink_to_fit();
  // Capacity stays 0 until the memory is reserved, so after a failure AddItem refuses items.
  capacity_ = 0;
  try {
    items_.reserve(static_cast<size_t>(std::max(capacity, 0)));
  } catch (const std::bad_alloc&) {
    return false;
  }
  capacity_ = std::max(capacity, 0);
  return true;
}

bool UIListBox::AddItem(std::string_view text, int32_t data, uint32_t flags, std::string_view key) {
  if (ItemCount() >= capacity_) return false;
  try {
    items_.push_back({data, flags, std::string(text), std::string(key)});
  } catch (const std::bad_alloc&) {
    return false;
  }
  SyncScrollBar();
  MarkDirty();
  return true;
}

void UIListBox::RemoveItem(int32_t index) {
  if (!ValidIndex(index)) return;
  items_.erase(items_.begin() + index);
  // No empty rows are left below the last item while earlier ones are scrolled away.
  top_ = std::clamp(ItemCount() - visibleRows_, 0, top_);
  // The index is kept, so the selection passes to the item that followed. SetSelection moves it to
  // the new last item when the last one went, and to -1 when the list is empty.
  SetSelection(selected_);
  SyncScrollBar();
  MarkDirty();
}

void UIListBox::ClearItems() {
  items_.clear();
  // Selection 0 in an empty list reads as -1 through GetSelection, but the first item added
  // afterwards becomes the selected one.
  selected_ = top_ = 0;
  SyncScrollBar();
  MarkDirty();
}

void UIListBox::SetSelection(int32_t index) {
  MarkDirty();
  if (index < 0 || items_.empty()) {
    selected_ = -1;
    return;
  }
  index = std::min(index, ItemCount() - 1);
  // Counting at least one row lets this work before the list is laid out.
  const int32_t rows = std::max(visibleRows_, 1);
  if (index >= top_ + rows) {
    // Scrolls just far enough: with 5 rows, index 7 gives top_ = 3, so rows 3 to 7 show.
    top_ = index - rows + 1;
  } else if (index < top_) {
    top_ = index;
  }
  selected_ = index;
  SyncScrollBar();
}

int32_t UIListBox::GetSelection() const {
  return ValidIndex(selected_) ? selected_ : -1;
}

int32_t UIListBox::GetItemData(int32_t index) const {
  return ValidIndex(index) ? items_[index].data : -1;
}

int32_t UIListBox::GetItemFlags(int32_t index) const {
  return ValidIndex(index) ? static_cast<int32_t>(items_[index].flags) : -1;
}

// The view points into the item, so it must not be kept once the list changes.
std::string_view UIListBox::GetItemText(int32_t index) const {
  return ValidIndex(index) ? std::string_view(items_[index].text) : std::string_view();
}

std::string_view UIListBox::GetItemKey(int32_t index) const {
  return ValidIndex(index) ? std::string_view(items_[index].key) : std::string_view();
}

// Replaces the whole flag word; a caller changing one bit must pass the others along.
void UIListBox::SetItemFlags(int32_t index, uint32_t flags) {
  if (!ValidIndex(index)) return;
  items_[index].flags = flags;
  MarkDirty();
}

int32_t UIListBox::FindItemByData(int32_t data) const {
  const auto found =
      std::find_if(items_.begin(), items_.end(), [data](const Item& i) { return i.data == data; });
  return found == items_.end() ? -1 : static_cast<int32_t>(found - items_.begin());
}

// Tells a bad index (no value) from a column the item lacks (an empty string).
std::optional<std::string> UIListBox::GetColumnText(int32_t index, int32_t column) const {
  if (!ValidIndex(index)) return std::nullopt;
  return std::string(ColumnOf(items_[index].text, column));
}

// Direction 1 sorts upwards and -1 downwards, but only within folders and within files:
// dot-entries and then folders come first either way. selected_ and top_ are not adjusted, so the
// selection may name another item afterwards.
void UIListBox::SortItems(int32_t column, int32_t direction) {
  // Two dot-entries each count as before the other, which is no valid ordering for std::sort; the
  // selection sort below copes with it. It makes n * (n - 1) / 2 comparisons, 32640 for 256 items.
  const auto before = [&](const Item& candidate, const Item& chosen) {
    // Among several dot-entries the last one found wins.
    if (candidate.text.starts_with('.')) return true;
    if (chosen.text.starts_with('.')) return false;
    const bool candidateFolder = candidate.flags & kItemNoCheckBox;
    const bool chosenFolder = chosen.flags & kItemNoCheckBox;
    if (candidateFolder != chosenFolder) return candidateFolder;
    const int order = CompareIgnoringCase(ColumnOf(candidate.text, column), ColumnOf(chosen.text, column));
    return order * direction < 0;
  };
  for (size_t i = 0; i < items_.size(); ++i) {
    size_t chosen = i;
    for (size_t j = i + 1; j < items_.size(); ++j) {
      if (before(items_[j], items_[chosen])) chosen = j;
    }
    if (chosen != i) std::swap(items_[i], items_[chosen]);
  }
  MarkDirty();
}

void UIListBox::SetColumns(std::span<const ListColumn> columns) {
  columnCount_ = static_cast<int32_t>(std::min<size_t>(columns.size(), kListMaxColumns));
  std::copy_n(columns.begin(), columnCount_, columns_.begin());
  MarkDirty();
}

void UIListBox::SetListStyle(uint32_t style) {
  style_ = style | kListDirty;
  // SetListFont sets the row height too, so the later of the two calls decides.
  if (style & kListIcons) rowHeight_ = kIconRowHeight;
}

void UIListBox::SetListFont(Font* font) {
  font_ = font;
  // Without a font the row height stays as it was, and DrawColumns draws no text.
  if (font) rowHeight_ = font->height + 4;
  MarkDirty();
}

void UIListBox::SetListColours(const ListColours& colours) {
  colours_ = colours;
  scrollBar_.SetFrameColour(colours.frame);
  MarkDirty();
}

void UIListBox::SetCheckImage(const ImageStrip* strip, int32_t column) {
  checkStrip_ = strip;
  checkColumn_ = column;
  MarkDirty();
}

void UIListBox::SetArrowStrip(const ImageStrip* strip) {
  arrows_ = strip;
  scrollBar_.SetArrowStrip(strip);
  // Runs the size handling at once, since the bar's width comes from the arrow picture.
  HandleMessage(kMsgSize, 0, PackWords(Bounds().width, Bounds().height));
}

void UIListBox::SyncScrollBar() {
  const int32_t count = ItemCount();
  scrollBar_.SetScrollRange(0, count, std::min(count, visibleRows_));
  scrollBar_.SetScrollValue(top_);
}

void UIListBox::LayoutList() {
  const WidgetBounds& b = Bounds();
  // Two pixels go to the frame: a height of 100 with rows of 17 gives 98 / 17 = 5 whole rows.
  visibleRows_ = std::max((b.height - 2) / rowHeight_, 0);
  SyncScrollBar();
  // Text starts after the icon and check box, matching the offsets in PaintRow. With icons alone,
  // widths 100, 40 and 100 start at 18, 118 and 158.
  int32_t x = (style_ & kListIcons) ? 18 : 1;
  if ((style_ & kListCheckBoxes) && checkStrip_) x += checkStrip_->cellWidth;
  for (int32_t c = 0; c < columnCount_; ++c) {
    // A single column takes the list's full width, whatever width it was given; DrawColumns cuts
    // it at the scroll bar.
    const int32_t width = columnCount_ == 1 ? b.width : columns_[c].width;
    columnRects_[c] = {x, 1, x + width, b.height - 1};
    x += width;
  }
  scrollBar_.SetFrameColour(colours_.frame);
  MarkDirty();
}

void UIListBox::FitRows(int32_t maximumRows) {
  const int32_t rows = std::min(maximumRows, ItemCount());
  // The bar shows only when some items do not fit, and painting widens the text area when it is
  // hidden.
  scrollBar_.SetFlags(ItemCount() > maximumRows ? kFlagVisible : 0);
  const WidgetBounds b = Bounds();
  SetBounds(b.x, b.y, b.width, HeightForRows(rows));
  // The new height changes the number of visible rows, so the layout follows SetBounds.
  LayoutList();
}

void UIListBox::CheckAllItems() {
  for (Item& item : items_) {
    if (!(item.flags & kItemNoCheckBox)) item.flags |= kItemChecked;
  }
  MarkDirty();
}

std::vector<std::string> UIListBox::GetCheckedItems() const {
  std::vector<std::string> texts;
  for (const Item& item : items_) {
    if (item.flags & kItemChecked) texts.emplace_back(ColumnOf(item.text, 0));
  }
  return texts;
}

void UIListBox::Notify(uint16_t code, intptr_t lparam) {
  // The code goes in the high 16 bits and the list's id in the low 16.
  NotifyParent(kMsgCommand, (uint32_t{code} << 16) | Id(), lparam);
}

// Handles a tap in order: a check box is toggled, the hold timer starts, and then the tap either
// activates the item or selects it. A tap on a check box therefore selects its row too.
int32_t UIListBox::PenDown(int32_t x, int32_t y) {
  const WidgetBounds& b = Bounds();
  if (x < 0 || y < 0 || x > b.width || y > b.height) return 0;
  const int32_t onRow = y / rowHeight_;
  const int32_t lastRow = std::min(ItemCount() - top_, visibleRows_) - 1;
  if (lastRow < 0) return 0;
  // With 3 items in view, a tap on row 6 lands on row 2.
  const int32_t index = top_ + std::min(onRow, lastRow);
  const uint32_t now = Now();
  if ((style_ & kListCheckBoxes) && checkStrip_ && x < checkStrip_->cellWidth + 2) {
    if (!(items_[index].flags & kItemNoCheckBox)) items_[index].flags ^= kItemChecked;
    lastTap_.reset();  // a tick never completes a double tap
    MarkDirty();
  }
  penAt_ = Point{x, y};
  penDownTime_ = now;
  if (Window* window = CurrentWindow()) window->SetTimer(kListHoldTimer, kListHoldTimerPeriodMs);
  // A tap below the last item lands on it but never counts as a double tap.
  const bool onItem = onRow <= lastRow;
  // The unsigned difference stays right when the millisecond clock wraps around.
  if (index == selected_ && onItem && lastTap_ && now - *lastTap_ < kListDoubleTapMs) {
    // Forgetting the tap makes a third quick tap start a new pair instead of activating again.
    lastTap_.reset();
    Notify(kListActivated, reinterpret_cast<intptr_t>(this));
  } else {
    selected_ = index;
    lastTap_ = now;
    MarkDirty();
    Notify(kListSelectionChanged, reinterpret_cast<intptr_t>(this));
  }
  return 1;
}

int32_t UIListBox::PressKey(uint32_t key) {
  const int32_t count = ItemCount();
  const int32_t lastVisible = std::min(top_ + visibleRows_, count) - 1;
  if (key != kKeyDown && key != kKeyUp && key != kKeyReturn) return 0;
  // Nothing to move to when the list is empty or no row fits.
  if (lastVisible < top_) return 0;
  if (selected_ < top_ || selected_ > lastVisible) {
    // The first key only brings the selection into view.
    selected_ = std::clamp(selected_, top_, lastVisible);
    MarkDirty();
    Notify(kListSelectionChanged, reinterpret_cast<intptr_t>(this));
    return 1;
  }
  if (key == kKeyReturn) {
    Notify(kListActivated, reinterpret_cast<intptr_t>(this));
    return 1;
  }
  // The selection is in view here, so the target lies at most one row outside and one scroll step
  // is enough.
  const int32_t target = selected_ + (key == kKeyDown ? 1 : -1);
  // At either end the key counts as handled but changes nothing.
  if (target < 0 || target >= count) return 1;
  // On the last (or first) visible row the list scrolls and the selection keeps its row.
  if (target > lastVisible) ++top_;
  if (target < top_) --top_;
  selected_ = target;
  MarkDirty();
  SyncScrollBar();
  Notify(kListSelectionChanged, reinterpret_cast<intptr_t>(this));
  return 1;
}

int32_t UIListBox::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  switch (event) {
    case kMsgPenDown:
      // An empty list has no row to hit, so the message goes on to the children.
      if (items_.empty()) break;
      return PenDown(LowWord(lparam), HighWord(lparam));
    case kMsgPenUp:
      if (Window* window = CurrentWindow()) window->KillTimer(kListHoldTimer);
      penAt_.reset();
      Notify(kListPenLifted, reinterpret_cast<intptr_t>(this));
      return 0;
    case kMsgTimer:
      // Only the list's own timer: others (a dialog's repaint timer) would report the hold again and again.
      if (wparam == kListHoldTimer && penAt_ && Now() - penDownTime_ >= kListHoldMs) {
        if (Window* window = CurrentWindow()) window->KillTimer(kListHoldTimer);
        // penAt_ is relative to the list, so the list's position in its parent is added before
        // converting.
        const Point screen = LocalToScreen({Bounds().x + penAt_->x, Bounds().y + penAt_->y});
        penAt_.reset();  // reported once
        Notify(kListHeld, PackWords(screen.x, screen.y));
      }
      break;
    case kMsgKeyDown:
      return PressKey(static_cast<uint32_t>(wparam));
    case kMsgCommand:
      // Commands from other senders are passed on; only the scroll bar's id moves the list.
      if ((wparam & 0xFFFF) != kScrollBarId) break;
      // The selected item stays selected even when it scrolls out of view.
      top_ = scrollBar_.GetScrollValue();
      MarkDirty();
      return 1;
    case kMsgSize: {
      const int32_t barWidth = arrows_ ? arrows_->cellWidth - 1 : 13;
      // Puts the bar against the right edge at full height. The row count is not updated here;
      // that is left to LayoutList.
      scrollBar_.SetBounds(LowWord(lparam) - barWidth, 0, barWidth, HighWord(lparam));
      break;
    }
    case kMsgPaint:
      Paint(*reinterpret_cast<Surface*>(wparam));
      break;
    default:
      break;
  }
  return Broadcast(event, wparam, lparam);
}

// The origin is in screen coordinates, while textRight and the column rectangles are relative to
// the list.
void UIListBox::DrawColumns(Surface& surface, std::string_view text, Point origin, int32_t rowTop,
                            Colour colour, int32_t textRight) const {
  if (!font_) return;
  // DrawText centres a line given a negative position; a row scrolled off the surface is simply not drawn.
  const int32_t y = rowTop + (rowHeight_ - font_->height) / 2;
  if (y < 0) return;
  for (int32_t c = 0; c < columnCount_; ++c) {
    const Rect& r = columnRects_[c];
    if (r.left >= textRight) break;
    // A column reaching past the text area ends with it, so no text runs over the scroll bar or the frame.
    const int32_t right = std::min(r.right, textRight);
    std::string shown(ColumnOf(text, c));
    // The 6 pixels are a margin of 3 on either side of the text.
    shown.resize(FitText(*font_, std::span<char>(shown), right - r.left - 6));
    const int32_t x = columns_[c].alignment == 1 ? right - TextWidth(*font_, shown, false) - 3 : r.left + 3;
    // DrawText would centre text given a negative x, so a column starting left of the surface is
    // skipped.
    if (origin.x + x >= 0) DrawText(*font_, surface, origin.x + x, y, shown, colour, 0);
  }
}

void UIListBox::PaintRow(Surface& surface, Point at, int32_t row, int32_t textRight) {
  const Item& item = items_[top_ + row];
  const int32_t rowTop = at.y + row * rowHeight_ + 1;
  const bool selected = top_ + row == selected_;
  DrawColumns(surface, item.text, at, rowTop, selected ? colours_.selectedText : colours_.text, textRight);
  int32_t x = at.x + 2;
  if ((style_ & kListCheckBoxes) && checkStrip_) {
    if (!(item.flags & kItemNoCheckBox)) {
      // Row 0 of the strip is the ticked face and row 1 the empty one.
      DrawStripCell(*checkStrip_, surface, x, rowTop + (rowHeight_ - checkStrip_->cellHeight) / 2,
                    checkColumn_, (item.flags & kItemChecked) ? 0 : 1);
    }
    x += checkStrip_->cellWidth;
  }
  if (style_ & kListIcons) {
    // The callback works on local copies, so a strip or icon it sets holds for this row alone. The
    // checks follow it, and a negative icon draws nothing.
    const ImageStrip* icons = icons_;
    int32_t icon = item.data;
    if (iconCallback_) iconCallback_(icons, icon, ColumnOf(item.text, 0), item.flags);
    if (icons && icon >= 0) DrawStripCell(*icons, surface, x, rowTop + (rowHeight_ - kIconSize) / 2, icon, 0);
  }
}

void UIListBox::Paint(Surface& surface) {
  const WidgetBounds& b = Bounds();
  const Point at = LocalToScreen({b.x, b.y});
  // The cache is also tested for null, so a failed copy leads to a full repaint.
  if ((style_ & kListCached) && !(style_ & kListDirty) && cache_) {
    BlitOpaque(surface, at.x, at.y, cache_->width, cache_->height, *cache_, 0, 0);
    return;
  }
  // Text and highlight end where a visible scroll bar begins.
  const int32_t textWidth = (scrollBar_.Flags() & kFlagVisible) ? scrollBar_.Bounds().x : b.width;
  DrawFrame(surface, at.x, at.y, at.x + textWidth, at.y + b.height, colours_.frame);
  FillRect(surface, at.x + 1, at.y + 1, at.x + b.width - 1, at.y + b.height - 1, colours_.background);
  const int32_t rows = std::min(visibleRows_, ItemCount() - top_);
  const int32_t selectedRow = selected_ - top_;
  // A selection of -1 or one scrolled out of view gives a row outside the range and no highlight.
  if (selectedRow >= 0 && selectedRow < rows) {
    FillRect(surface, at.x + 1, at.y + selectedRow * rowHeight_ + 1, at.x + textWidth - 1,
             at.y + (selectedRow + 1) * rowHeight_, colours_.selection);
  }
  // Rows come after the background and highlight, which would otherwise cover their text.
  for (int32_t row = 0; row < rows; ++row) PaintRow(surface, at, row, textWidth);
  if (style_ & kListCached) {
    style_ &= ~kListDirty;
    // The extra pixel each way takes in the frame's right and bottom lines. The scroll bar is
    // painted later, by Broadcast, so it is drawn afresh even when the cache is used.
    cache_ = CropSurface(surface, at.x, at.y, b.width + 1, b.height + 1);
  }
}
