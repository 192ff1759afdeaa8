/*
 * Edits one line of UTF-8 text through key, character and pen messages and paints it with its
 * selection and caret. HandleMessage passes each input to a helper that changes text_, cursor_,
 * anchor_ and end_, and the next paint shows the result. The three positions are byte indexes, and
 * the helpers for stepping over characters keep caret moves and deletions on character boundaries.
 * Equal anchor_ and end_ mean that nothing is selected, whatever their value.
 */
#include "ui/edit.h"

#include <algorithm>
#include <span>

#include "platform/text_encoding.h"
#include "ui/desktop.h"
#include "ui/primitives.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

namespace {

// UTF-8 bytes after the first of a character have the top bits 10: in C3 A9, A9 masked with C0
// gives 80, while C3 gives C0.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The caret steps over whole characters, so the text is never cut inside one.
int32_t NextCharacter(const std::string& text, int32_t index) {
  const auto size = static_cast<int32_t>(text.size());
  // One byte forward, then past the continuation bytes: from 0 in C3 A9 the index goes to 1 and on
  // to 2. At the end of the text it stays put.
  if (index < size) ++index;
  while (index < size && IsContinuation(text[index])) ++index;
  return index;
}

int32_t PreviousCharacter(const std::string& text, int32_t index) {
  if (index > 0) --index;
  while (index > 0 && IsContinuation(text[index])) --index;
  return index;
}

// A pen x while dragging, read as unsigned: a pen left of the box (a wrapped negative) counts as 0.
int32_t DragX(intptr_t lparam) {
  const auto x = static_cast<int32_t>(lparam & 0xFFFF);
  return x > 32768 ? 0 : x;
}

// An index inside a character moves forward to the next boundary, not back; one already on a
// boundary is kept.
int32_t StartOfCharacter(const std::string& text, int32_t index) {
  return index < static_cast<int32_t>(text.size()) && IsContinuation(text[index]) ? NextCharacter(text, index)
                                                                                  : index;
}

}  // namespace

UIEdit::UIEdit() {
  type_ = kTypeEdit;
  SetFlags(kFlagVisible | kFlagFocusable);
}

void UIEdit::SetEditText(std::string_view text) {
  text_ = text.substr(0, Utf8PrefixLength(text, static_cast<size_t>(maxLength_)));
  cursor_ = static_cast<int32_t>(text_.size());
  anchor_ = end_ = 0;
}

void UIEdit::SetEditSelection(int32_t anchor, int32_t end) {
  const auto size = static_cast<int32_t>(text_.size());
  anchor_ = std::clamp(anchor, 0, size);
  end_ = end < 0 ? size : std::min(end, size);
  cursor_ = end_;
}

void UIEdit::SetMaxLength(int32_t length) {
  maxLength_ = std::max(length, 0);
  // Passes a copy, because SetEditText takes a view and writes text_ while reading from it.
  if (static_cast<int32_t>(text_.size()) > maxLength_) SetEditText(std::string(text_));
}

void UIEdit::DeleteSelection() {
  // A drag to the left leaves end_ below anchor_. With anchor 5 and end 2, three bytes go from
  // index 2 and the caret lands on 2.
  const int32_t low = std::min(anchor_, end_);
  const int32_t high = std::max(anchor_, end_);
  text_.erase(static_cast<size_t>(low), static_cast<size_t>(high - low));
  cursor_ = low;
  anchor_ = end_ = 0;
}

void UIEdit::PressKey(uint32_t key) {
  const auto size = static_cast<int32_t>(text_.size());
  switch (key) {
    case kKeyRight:
      cursor_ = NextCharacter(text_, cursor_);
      anchor_ = end_ = 0;
      break;
    case kKeyLeft:
      cursor_ = PreviousCharacter(text_, cursor_);
      anchor_ = end_ = 0;
      break;
    case kKeyBack:
      if (HasSelection()) {
        DeleteSelection();
      } else if (cursor_ > 0) {
        const int32_t start = PreviousCharacter(text_, cursor_);
        text_.erase(static_cast<size_t>(start), static_cast<size_t>(cursor_ - start));
        cursor_ = start;
      }
      break;
    case kKeyDelete:
      if (HasSelection()) {
        DeleteSelection();
      } else if (cursor_ < size) {
        text_.erase(static_cast<size_t>(cursor_),
                    static_cast<size_t>(NextCharacter(text_, cursor_) - cursor_));
      }
      break;
    default:
      break;
  }
}

void UIEdit::Type(char16_t character) {
  const std::string encoded = Utf16ToUtf8(std::u16string_view(&character, 1));
  if (allowed_.find(encoded) == std::string::npos) return;
  // The selection goes before the length test, so a character can replace selected text in a full
  // box. The limit counts bytes: at 80 of 81, a one-byte character fits and a two-byte one does
  // not.
  if (HasSelection()) DeleteSelection();
  if (text_.size() + encoded.size() > static_cast<size_t>(maxLength_)) return;
  text_.insert(static_cast<size_t>(cursor_), encoded);
  cursor_ += static_cast<int32_t>(encoded.size());
}

void UIEdit::PenDown(int32_t x) {
  penDown_ = true;
  HoldPen();
  const int32_t index = font_ ? static_cast<int32_t>(WrapText(*font_, text_, x)) : 0;
  // The press sets an empty selection at the caret; Drag then moves end_ and leaves anchor_ here.
  cursor_ = anchor_ = end_ = StartOfCharacter(text_, index);
}

void UIEdit::Drag(int32_t x) {
  const auto size = static_cast<int32_t>(text_.size());
  int32_t index = 0;
  // Adds up advances until they reach x. With advances of 8 and x 20, the widths 8, 16 and 24 give
  // index 3; x 0 gives index 0.
  for (int32_t width = 0; font_ && index < size && width < x; ++index)
    width += font_->advance[static_cast<unsigned char>(text_[index])];
  cursor_ = end_ = StartOfCharacter(text_, index);
}

int32_t UIEdit::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  switch (event) {
    case kMsgKeyDown:
      if (readOnly_) break;
      PressKey(static_cast<uint32_t>(wparam));
      return 1;
    case kMsgChar:
      if (readOnly_) break;
      Type(static_cast<char16_t>(wparam));
      return 1;
    case kMsgPenDown:
      if (readOnly_) break;
      PenDown(LowWord(lparam));
      return 1;
    case kMsgPenMove:
      if (penDown_) Drag(DragX(lparam));
      return 0;
    case kMsgPenUp:
      // Only a press that began here holds the pen, and only that one hands it back.
      if (penDown_) {
        penDown_ = false;
        ReleasePen();
      }
      return 0;
    case kMsgPaint:
      if (font_) Paint(*reinterpret_cast<Surface*>(wparam));
      break;
    default:
      break;
  }
  return Broadcast(event, wparam, lparam);
}

void UIEdit::Paint(Surface& surface) {
  const int32_t fontHeight = font_->height;
  const WidgetBounds b = Bounds();
  // The height follows the font, whatever height the owner set.
  if (b.height != fontHeight + 4) SetBounds(b.x, b.y, b.width, fontHeight + 4);
  const Point at = LocalToScreen({b.x, b.y});
  const int32_t right = at.x + b.width, bottom = at.y + fontHeight + 4;
  FillRect(surface, at.x, at.y, right, bottom, colours_.background);
  DrawFrame(surface, at.x, at.y, right, bottom, colours_.frame);

  std::string shown = text_;
  // The cut is made on a copy, so text_ keeps what does not fit in the box.
  shown.resize(FitText(*font_, std::span<char>(shown), b.width - 4));
  // Offsets of text positions, kept inside the frame when the text is longer than the box.
  const auto offset = [&](int32_t index) {
    return std::min(TextWidth(*font_, std::string_view(text_).substr(0, static_cast<size_t>(index)), false),
                    b.width - 4);
  };
  const bool active = !readOnly_ && (Flags() & kFlagFocused);
  const int32_t low = std::min(anchor_, end_), high = std::max(anchor_, end_);
  // Without the focus the selection is kept but not shown.
  const bool selection = active && low != high;
  if (selection)
    FillRect(surface, at.x + offset(low) + 2, at.y + 2, at.x + offset(high) + 1, at.y + fontHeight + 2,
             colours_.selection);
  DrawText(*font_, surface, at.x + 2, at.y + 2, shown, colours_.text, 0);
  // A selection starting beyond the visible text has nothing to redraw, and substr would throw for
  // a start past the end of shown.
  if (selection && low < static_cast<int32_t>(shown.size())) {
    const std::string_view selected =
        std::string_view(shown).substr(static_cast<size_t>(low), static_cast<size_t>(high - low));
    DrawText(*font_, surface, at.x + offset(low) + 2, at.y + 2, selected, colours_.selectedText, 0);
  }
  if (active && CurrentDesktop() && CurrentDesktop()->BlinkPhase())
    DrawVLine(surface, at.x + 2 + offset(cursor_), at.y + 2, fontHeight, colours_.text);
}
