/*
 * Runs a menu as a modal loop over a captured screen and returns the chosen item's id, or 0.
 * RunPopupMenu parses the menu string into rows, lets Layout size and place them, then draws a
 * frame, fetches one message and acts on it until something closes the menu. RowAt turns pen
 * positions into rows with the same area_ and rowHeight_ that Draw uses, while keys go through Key
 * and MoveHighlight. Id 0 marks separators and headings, which cannot be chosen, so a result of 0
 * always means dismissed or empty.
 */
#include "ui/popup_menu.h"

#include <algorithm>

#include "ui/menu_string.h"
#include "ui/message_dispatch.h"
#include "ui/surface_ops.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

void PopupMenu::SetMenuColours(Colour background, Colour text, Colour highlightBackground, Colour frame1,
                               Colour frame2, Colour highlightText) {
  background_ = background;
  text_ = text;
  highlightBackground_ = highlightBackground;
  frame1_ = frame1;
  frame2_ = frame2;
  highlightText_ = highlightText;
}

void PopupMenu::UseApplicationStyle() {
  SetMenuColours(kDialogDark, 0, kSelection, 0xFFFF, 0, kSelectedText);
  SetMenuFont(&FontSmall);
}

void PopupMenu::Layout(const Display& display, int32_t x, int32_t y) {
  int32_t widest = 0, widestAccelerator = 0;
  bool anyCheck = false, anyAccelerator = false;
  for (const Item& item : items_) {
    const int32_t accelerator = TextWidth(*font_, item.accelerator, false);
    widest = std::max(widest, TextWidth(*font_, item.label, false) + accelerator);
    widestAccelerator = std::max(widestAccelerator, accelerator);
    anyCheck |= item.check != 0;
    anyAccelerator |= !item.accelerator.empty();
  }
  // 5 pixels at either side, and 10 more each when some item has a check mark or an accelerator: a
  // widest row of 80 with both gives 80 + 10 + 10 + 10 = 110.
  const int32_t width = widest + 10 + (anyCheck ? 10 : 0) + (anyAccelerator ? 10 : 0);
  rowHeight_ = font_->height;
  const int32_t height = rowHeight_ * static_cast<int32_t>(items_.size());
  // On a display 240 wide, a menu 100 wide opened at x = 180 would end at 280, so it moves to 240
  // - 100 - 5 = 135.
  if (x + width >= display.Width() - 5) x = display.Width() - width - 5;
  if (openUpwards_) {
    y = std::max(y - height, 5);
  } else if (y + height >= display.Height() - 5) {
    y = display.Height() - height - 5;
  }
  acceleratorX_ = x + width - widestAccelerator - 5;
  area_ = {x, y, x + width + 1, y + height};
}

void PopupMenu::Draw(Surface& s) const {
  const Rect& a = area_;
  DrawFrame(s, a.left - 1, a.top - 1, a.right + 1, a.bottom + 1, frame1_);
  DrawFrame(s, a.left - 2, a.top - 2, a.right + 2, a.bottom + 2, frame2_);
  FillRect(s, a.left, a.top, a.right, a.bottom, background_);
  for (int row = 0; row < static_cast<int>(items_.size()); ++row) {
    const Item& item = items_[row];
    const int32_t top = a.top + row * rowHeight_;
    const int32_t middle = top + rowHeight_ / 2;
    const bool highlighted = row + 1 == highlighted_;
    if (highlighted) FillRect(s, a.left, top, a.right, top + rowHeight_ - 1, highlightBackground_);
    if (item.id == 0 && item.label.empty()) {
      DrawHLine(s, a.left, middle, a.right - a.left, 0);
      continue;
    }
    int32_t textX = a.left + 5;
    if (item.check) {
      // A 5 x 5 box, filled for '*' and hollow for '?'. Labels without a mark stay at the left
      // margin and do not line up with the marked ones.
      if (item.check == '*') {
        FillRect(s, a.left + 5, middle - 2, a.left + 9, middle + 2, 0);
      } else {
        DrawFrame(s, a.left + 5, middle - 2, a.left + 9, middle + 2, 0);
      }
      textX = a.left + 15;
    }
    const Colour colour = highlighted ? highlightText_ : text_;
    DrawText(*font_, s, textX, top, item.label, colour, 0);
    if (!item.accelerator.empty()) DrawText(*font_, s, acceleratorX_, top, item.accelerator, colour, 0);
    if (item.id == 0) {
      const int32_t textEnd = textX + TextWidth(*font_, item.label, false);
      DrawHLine(s, a.left, middle, 3, 0);
      DrawHLine(s, textEnd, middle, a.right - 4 - textEnd, 0);
    }
  }
}

int PopupMenu::RowAt(intptr_t point) const {
  const int32_t x = LowWord(point), y = HighWord(point);
  // The area is a whole number of rows high and its bottom is excluded, so the row found is a
  // valid index into items_. Choosable relies on that, as it has no upper check.
  if (x < area_.left || x >= area_.right || y < area_.top || y >= area_.bottom || rowHeight_ <= 0) return -1;
  return (y - area_.top) / rowHeight_;
}

void PopupMenu::MoveHighlight(int step) {
  const int rows = static_cast<int>(items_.size());
  int row = highlighted_ - 1;
  if (row < 0 && step < 0) row = 0;  // from nothing, Up lands on the last item
  for (int tried = 0; tried < rows; ++tried) {
    // Adding rows before the second remainder keeps the result from going negative: with 5 rows,
    // Up from row 0 gives (-1 + 5) % 5 = 4. After a full round without a choosable row the
    // highlight stays as it was.
    row = ((row + step) % rows + rows) % rows;
    if (Choosable(row)) {
      highlighted_ = row + 1;
      return;
    }
  }
}

bool PopupMenu::Key(uint32_t code, int32_t& chosen) {
  switch (code) {
    case kKeyUp:
    case kKeyDown:
      MoveHighlight(code == kKeyDown ? 1 : -1);
      return true;
    case kKeyReturn:
      // With nothing highlighted the row is -1, which is not choosable, so Return is swallowed and
      // the menu stays open.
      if (!Choosable(highlighted_ - 1)) return true;
      chosen = items_[highlighted_ - 1].id;
      releasePoint_ = PackWords((area_.left + area_.right) / 2, area_.top + (highlighted_ - 1) * rowHeight_ +
                                                                    rowHeight_ / 2);
      return false;
    case kKeyLeft:
    case kKeyRight:
      dismissedWith_ = code;
      return false;
    case kKeyEscape:
      return false;
    default:
      return true;
  }
}

int32_t PopupMenu::RunPopupMenu(Display& display, Window& window, int32_t x, int32_t y,
                                std::string_view menu) {
  // Parsed from a private copy: the caller's string is never written to.
  items_.clear();
  for (MenuItem& parsed : ParseMenuString(menu)) {
    Item item{parsed.id, std::move(parsed.text), {}, 0};
    if (!item.label.empty() && (item.label[0] == '?' || item.label[0] == '*')) {
      item.check = item.label[0];
      item.label.erase(0, 1);
    }
    // The label is cut after the accelerator has been copied out of it. "*Grid\tG" ends up as
    // check '*', label "Grid" and accelerator "G".
    if (const size_t tab = item.label.find('\t'); tab != std::string::npos) {
      item.accelerator = item.label.substr(tab + 1);
      item.label.resize(tab);
    }
    items_.push_back(std::move(item));
  }
  // Cleared before the early return, so that an empty menu does not report the key that dismissed
  // the one before.
  dismissedWith_ = 0;
  if (items_.empty() || !font_) return 0;
  Layout(display, x, y);
  highlighted_ = 0;

  const SurfacePtr capture = CaptureDisplay(display, 0, 0);
  int32_t chosen = 0;
  for (bool open = true; open;) {
    if (display.BeginFrame()) {
      if (Surface* backBuffer = display.BackBuffer()) {
        if (capture) CopySurface(*backBuffer, *capture);
        Draw(*backBuffer);
      }
      display.Present(0);
    }
    WindowMessage m;
    window.Queue().Get(m);
    // Worked out for every message, but it means something for the pen messages alone, and no
    // other case reads it.
    const int row = RowAt(m.lparam);
    switch (m.message) {
      case kMsgQuit:
        window.Queue().PostQuit(static_cast<int>(m.wparam));
        open = false;
        break;
      case kMsgPenMove:
        highlighted_ = Choosable(row) ? row + 1 : 0;
        break;
      case kMsgPenDown:
        if (row < 0) {
          window.Post(m.message, m.wparam, m.lparam);  // the tap also acts on the screen below
          open = false;
        } else if (Choosable(row)) {
          highlighted_ = row + 1;
        }
        break;
      case kMsgPenUp:
        if (row < 0) {
          open = false;
        } else if (Choosable(row)) {
          chosen = items_[row].id;
          releasePoint_ = m.lparam;
          open = false;
        }
        break;
      case kMsgKeyDown:
        open = Key(static_cast<uint32_t>(m.wparam), chosen);
        break;
      // Dropped, because the loop redraws the whole screen after each message anyway. Messages not
      // listed here still reach their window while the menu is open.
      case kMsgPaint:
      case kMsgKeyUp:
      case kMsgChar:
        break;
      default:
        DispatchToWindow(m);
        break;
    }
  }
  if (capture) FadeToSurface(display, *capture, 0);
  return chosen;
}
