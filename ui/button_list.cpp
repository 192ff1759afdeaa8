/*
 * Keeps an array of rectangular entries, draws them and turns pen and key messages into the id of
 * the entry that was activated. Run redraws the list over a captured background and passes input
 * to HandleInput, whose zero result means carry on and whose nonzero result ends the loop.
 * Selection and pressed look live in the entries' flags, while pressed_ remembers which entry a
 * press began on. Default colours are copied into an entry when it is added, so they have to be
 * set first.
 */
#include "ui/button_list.h"

#include <algorithm>
#include <string_view>

#include "ui/fixed_font.h"
#include "ui/message_dispatch.h"
#include "ui/palette.h"
#include "ui/primitives.h"
#include "ui/surface_ops.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

namespace {

constexpr int32_t kFixedGlyphWidth = 8, kFixedGlyphHeight = 16;

// Relies on the message numbers from pen move to right up, and from key down to char, each being
// one unbroken range.
bool IsPenOrKey(uint32_t message) {
  return (message >= kMsgPenMove && message <= kMsgRightUp) ||
         (message >= kMsgKeyDown && message <= kMsgChar);
}

Colour StyleOf(const ButtonList::Entry& entry, int style) {
  return entry.styles[style - 1];
}

// Light comes from the upper left: a raised entry has its bright lines at the top and left, a
// sunken one at the bottom and right. The lines start one pixel in, so the frame around them stays
// visible.
void DrawBevel(Surface& s, const ButtonList::Entry& e, bool sunken) {
  const int32_t w = e.right - e.left, h = e.bottom - e.top;
  if (sunken) {
    DrawHLine(s, e.left + 1, e.bottom - 1, w - 2, kBevelHighlight);
    DrawVLine(s, e.right - 1, e.top + 1, h - 2, kBevelHighlight);
    DrawHLine(s, e.left + 1, e.top + 1, w - 2, kBevelOuterShadow);
    DrawVLine(s, e.left + 1, e.top + 1, h - 2, kBevelOuterShadow);
    DrawHLine(s, e.left + 2, e.top + 2, w - 4, kBevelInnerShadow);
    DrawVLine(s, e.left + 2, e.top + 2, h - 4, kBevelInnerShadow);
  } else {
    DrawHLine(s, e.left + 1, e.top + 1, w - 2, kBevelHighlight);
    DrawVLine(s, e.left + 1, e.top + 1, h - 2, kBevelHighlight);
    DrawHLine(s, e.left + 1, e.bottom - 1, w - 2, kBevelOuterShadow);
    DrawVLine(s, e.right - 1, e.top + 1, h - 2, kBevelOuterShadow);
    DrawHLine(s, e.left + 2, e.bottom - 2, w - 4, kBevelOuterShadowInnerLine);
    DrawVLine(s, e.right - 2, e.top + 2, h - 4, kBevelOuterShadowInnerLine);
  }
}

// A triangle 4 rows high, its wide side half-width wide either way of the centre.
void DrawArrow(Surface& s, int32_t cx, int32_t top, int32_t halfWidth, bool up, Colour colour) {
  // With a half-width of 8, an upward arrow has halves of 2, 4, 6 and 8 from the top row down; a
  // downward one has them in reverse.
  for (int32_t row = 0; row < 4; ++row) {
    const int32_t widthStep = up ? row + 1 : 4 - row;
    const int32_t half = halfWidth * widthStep / 4;
    DrawHLine(s, cx - half, top + row, 2 * half, colour);
  }
}

void DrawLabel(Surface& s, Font* font, int32_t left, int32_t top, int32_t width, int32_t height,
               std::string_view text, Colour colour) {
  if (font) {
    DrawText(*font, s, left + (width - TextWidth(*font, text, false)) / 2, top + (height - font->height) / 2,
             text, colour, 0);
  } else {
    const auto textWidth = static_cast<int32_t>(text.size()) * kFixedGlyphWidth;
    DrawTextFixed(s, left + (width - textWidth) / 2, top + (height - kFixedGlyphHeight) / 2, text, colour);
  }
}

}  // namespace

bool ButtonList::AddButton(int32_t id, const char* text, int32_t x, int32_t y, int32_t width, int32_t height,
                           uint16_t flags) {
  if (count_ >= kMaxEntries) return false;
  // Right and bottom lie one past the given size, yet EntryAt still counts them as inside.
  entries_[count_++] = {x, y, x + width, y + height, flags, id, font_, defaults_, text};
  return true;
}

ButtonList::Entry* ButtonList::Find(int32_t id) {
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].id == id) return &entries_[i];
  }
  return nullptr;
}

void ButtonList::SetButtonListStyle(int32_t id, int style, Colour colour) {
  if (style < kStyleText || style > kStyleSelectedBackground) return;
  if (id == 0) {
    defaults_[style - 1] = colour;
  } else if (Entry* entry = Find(id)) {
    entry->styles[style - 1] = colour;
  }
}

void ButtonList::EnableButton(int32_t id, bool enabled) {
  if (Entry* entry = Find(id)) {
    entry->flags = enabled ? entry->flags & ~kEntryDisabled : entry->flags | kEntryDisabled;
  }
}

void ButtonList::Draw(Surface& surface) const {
  for (int i = 0; i < count_; ++i) {
    if (!(entries_[i].flags & (kEntryHidden | kEntryNotDrawn))) DrawEntry(surface, entries_[i]);
  }
}

void ButtonList::DrawEntry(Surface& s, const Entry& e) const {
  const bool selected = e.flags & kEntrySelected;
  const bool pressed = e.flags & kEntryPressed;
  const bool disabled = e.flags & kEntryDisabled;
  if (!(e.flags & kEntryNoBackground)) {
    FillRect(s, e.left, e.top, e.right, e.bottom,
             StyleOf(e, selected ? kStyleSelectedBackground : kStyleBackground));
    // The darkening goes on before the frame and label, so those keep their full colours.
    if (pressed) FillRect(s, e.left, e.top, e.right, e.bottom, 0, 28);
  }
  const Colour frame = StyleOf(e, selected ? kStyleSelectedFrame : kStyleFrame);
  if (e.flags & kEntryFlat) {
    DrawFrame(s, e.left + 1, e.top + 1, e.right + 1, e.bottom + 1, kBevelHighlight);
    DrawFrame(s, e.left, e.top, e.right, e.bottom, frame);
  } else {
    if (e.flags & kEntryRedFrame)
      DrawFrame(s, e.left - 1, e.top - 1, e.right + 1, e.bottom + 1, kMarkedFrame);
    DrawFrame(s, e.left, e.top, e.right, e.bottom, (e.flags & kEntryRedFrame) ? kMarkedFrame : frame);
    DrawBevel(s, e, pressed);
  }

  const int32_t shift = pressed ? 1 : 0;
  const int32_t width = e.right - e.left, height = e.bottom - e.top;
  // Scroll entries are known by id and get an arrow in place of text. In a 40 by 11 entry its
  // half-width is 8 and its top row lies 3 below the entry's top.
  if (e.id == kListScrollUp || e.id == kListScrollDown) {
    DrawArrow(s, e.left + shift + width / 2, e.top + shift + height / 2 - 2, std::min(width / 4, 8),
              e.id == kListScrollUp, StyleOf(e, disabled ? kStyleDisabledText : kStyleText));
    return;
  }
  const Colour colour = StyleOf(e, disabled   ? kStyleDisabledText
                                   : selected ? kStyleSelectedText
                                              : kStyleText);
  DrawLabel(s, e.font, e.left + shift, e.top + shift, width, height, e.text ? e.text : "", colour);
}

// Hidden and disabled entries are found too, so callers have to check the flags; where entries
// touch or overlap, the lowest index wins.
int ButtonList::EntryAt(int32_t x, int32_t y) const {
  for (int i = 0; i < count_; ++i) {
    const Entry& e = entries_[i];
    if (x >= e.left && x <= e.right && y >= e.top && y <= e.bottom) return i;
  }
  return -1;
}

int ButtonList::SelectedIndex() const {
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].flags & kEntrySelected) return i;
  }
  return -1;
}

void ButtonList::Select(int index) {
  // Leaves at most one entry selected; an index outside the list clears the selection.
  for (int i = 0; i < count_; ++i) {
    entries_[i].flags = i == index ? entries_[i].flags | kEntrySelected : entries_[i].flags & ~kEntrySelected;
  }
}

// Steps past entries that can't hold the selection, taking at most as many steps as there are
// entries, so it ends even if none can. With nothing selected the index is -1, and a step of 1
// reaches the first entry.
int32_t ButtonList::MoveSelection(int direction) {
  int index = SelectedIndex();
  for (int steps = 0; steps < count_; ++steps) {
    index += direction;
    if (index < 0 || index >= count_) {
      // The selection stays where it was, so the caller can move its content under it and run the
      // list again.
      if (flags_ & kListNoWrap) return direction < 0 ? kListScrollUp : kListScrollDown;
      index = index < 0 ? count_ - 1 : 0;
    }
    if (!(entries_[index].flags & (kEntryHidden | kEntryDisabled | kEntryNotSelectable))) {
      Select(index);
      return 0;
    }
  }
  return 0;
}

int32_t ButtonList::HandleInput(const WindowMessage& m) {
  const int32_t x = LowWord(m.lparam), y = HighWord(m.lparam);
  switch (m.message) {
    case kMsgPenDown: {
      const int index = EntryAt(x, y);
      if (index < 0 || (entries_[index].flags & (kEntryHidden | kEntryDisabled))) return 0;
      // An entry that can't hold the selection can still be pressed, which leaves the selection on
      // its old entry.
      if (!(entries_[index].flags & kEntryNotSelectable)) Select(index);
      entries_[index].flags |= kEntryPressed;
      pressed_ = index + 1;
      return 0;
    }
    case kMsgPenMove:
      if (pressed_) {
        Entry& e = entries_[pressed_ - 1];
        // Sliding off only lifts the look; pressed_ stays, so sliding back presses the entry
        // again.
        e.flags = EntryAt(x, y) == pressed_ - 1 ? e.flags | kEntryPressed : e.flags & ~kEntryPressed;
      }
      return 0;
    case kMsgPenUp: {
      if (!pressed_) return 0;
      Entry& e = entries_[pressed_ - 1];
      const bool onIt = EntryAt(x, y) == pressed_ - 1;
      e.flags &= ~kEntryPressed;
      pressed_ = 0;
      return onIt ? e.id : 0;
    }
    default:
      break;
  }
  if (flags_ & kListNoKeys) return 0;
  const int selected = SelectedIndex();
  if (m.message == kMsgKeyDown && m.wparam == kKeyReturn && selected >= 0 &&
      !(entries_[selected].flags & (kEntryHidden | kEntryDisabled))) {
    entries_[selected].flags |= kEntryPressed;
    pressed_ = selected + 1;
  } else if (m.message == kMsgKeyUp) {
    // Arrow keys act on release, so holding one down moves a single step.
    switch (m.wparam) {
      case kKeyLeft:
      case kKeyUp:
        return MoveSelection(-1);
      case kKeyRight:
      case kKeyDown:
        return MoveSelection(1);
      case kKeyReturn:
        // A release counts only when the press was seen here on the same entry; an Enter that was
        // only released here does nothing.
        if (selected >= 0 && pressed_ == selected + 1) {
          entries_[selected].flags &= ~kEntryPressed;
          pressed_ = 0;
          return entries_[selected].id;
        }
        break;
      default:
        break;
    }
  }
  return 0;
}

int32_t ButtonList::Run(Display& display, Window& window) {
  // Taken once, so whatever the caller has presented before the call stays visible behind the
  // entries.
  const SurfacePtr background = CaptureDisplay(display, 0, 0);
  bool active = true;
  for (;;) {
    display.Time().Sleep(10);
    if (active && display.BeginFrame()) {
      if (Surface* backBuffer = display.BackBuffer()) {
        if (background) CopySurface(*backBuffer, *background);
        Draw(*backBuffer);
      }
      display.Present(0);
    }
    WindowMessage message;
    if (window.Queue().Get(message) == 0) {
      window.Queue().PostQuit(static_cast<int>(message.wparam));
      return kPopupQuitting;
    }
    if (IsPenOrKey(message.message)) {
      // Pen and key messages end here even if the list ignores them, so the window beneath doesn't
      // react.
      if (const int32_t result = HandleInput(message)) return result;
    } else if (message.message == kMsgActivate) {
      active = message.wparam != 0;
    } else if (message.message != kMsgPaint && message.message != kMsgEraseBackground) {
      // Paint and erase messages are dropped, because each pass of an active list draws the whole
      // picture again.
      DispatchToWindow(message);
    }
  }
}
