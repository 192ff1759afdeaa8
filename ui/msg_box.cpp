/*
 * Shows a wrapped text in a framed box over a captured screen and waits until a button ends it.
 * Run copies the text, lays it out, adds the buttons and then alternates between drawing a frame
 * and waiting for a button; a scroll arrow moves the first visible line and the loop goes round
 * again. The order is fixed: the wrapped lines are views into text_, the box is sized from the
 * line count, and the buttons are placed from the finished box.
 */
#include "ui/msg_box.h"

#include <algorithm>

#include "ui/clipped_draw.h"
#include "ui/fixed_font.h"
#include "ui/palette.h"
#include "ui/surface_ops.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

namespace {

constexpr int32_t kFixedLineHeight = 16;
constexpr int32_t kButtonHeight = 20;

// Null and an empty string both mean no title. Layout and Draw both ask here, so the band is drawn
// exactly when room was kept for it.
bool HasTitle(const char* title) {
  return title && *title;
}

}  // namespace

void TMsgBox::Wrap(int32_t limit) {
  lines_.clear();
  std::string_view rest = text_;
  while (!rest.empty()) {
    // The length is what moves the loop on, so a length of 0 for a non-empty rest would never
    // finish. A carriage return at the line's end is left out of the view but still consumed.
    const size_t length = textFont ? WrapText(*textFont, rest, limit) : WrapTextFixed(rest, limit);
    std::string_view line = rest.substr(0, length);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back(line);
    rest.remove_prefix(length);
  }
}

void TMsgBox::Layout(const Display& display, const char* title, const Rect* area, int flags) {
  Rect r = area ? *area : Rect{20, 20, display.Width() - 20, display.Height() - 20};
  if (!area) flags |= kMsgBoxCentred;
  const int32_t titleBand = HasTitle(title) ? titleFont->height + 5 : 0;
  const int32_t fixedPart = titleBand + 30;
  lineHeight_ = textFont ? std::max<int32_t>(textFont->height, 1) : kFixedLineHeight;
  const int32_t width = r.right - r.left;
  Wrap(width - 10);
  visible_ = (r.bottom - r.top - fixedPart) / lineHeight_;
  // At least two lines are shown, however low the area is. With the fixed font, no title and an
  // area 200 pixels high, (200 - 30) / 16 gives 10 lines.
  if (visible_ < 3) visible_ = 2;
  // Room for the scroll arrows beside the text.
  if (LineCount() >= visible_) Wrap(width - 30);

  // 5 pixels above the text and 35 below it: 10 down to the buttons, 20 for them and 5 under them.
  // Three lines of 16 without a title make 5 + 48 + 35 = 88.
  const int32_t height = titleBand + 5 + std::min(LineCount(), visible_) * lineHeight_ + 35;
  if (flags & kMsgBoxCentred) {
    r.left = (display.Width() - width) / 2;
    r.top = (display.Height() - height) / 2;
  }
  area_ = {r.left, r.top, r.left + width, r.top + height};
  textTop_ = area_.top + 5 + titleBand;
}

void TMsgBox::AddButtons(int flags, bool scrolling) {
  buttons_ = ButtonList(buttonFont);
  buttons_.SetButtonListStyle(0, kStyleBackground, kDialogLight);
  buttons_.SetButtonListStyle(0, kStyleSelectedBackground, kDialogLight);
  buttons_.SetButtonListStyle(0, kStyleSelectedFrame, 0);
  const int32_t right = area_.right, top = area_.bottom - 25;
  if (flags & kMsgBoxOkCancel) {
    buttons_.AddButton(kMsgBoxOk, "Ok", right - 95, top, 30, kButtonHeight, kEntrySelected);
    buttons_.AddButton(kMsgBoxCancel, "Cancel", right - 60, top, 55, kButtonHeight, 0);
  } else if (flags & kMsgBoxYesNo) {
    buttons_.AddButton(kMsgBoxYes, "Yes", right - 70, top, 30, kButtonHeight, kEntrySelected);
    buttons_.AddButton(kMsgBoxNo, "No", right - 35, top, 30, kButtonHeight, 0);
  } else {
    buttons_.AddButton(kMsgBoxOk, "Ok", right - 35, top, 30, kButtonHeight, kEntrySelected);
  }
  if (scrolling) {
    // The two arrows share the height of the text: ten lines of 16 give two arrows of 79 pixels.
    // They start at right - 22, beside text whose limit of width - 30 ends at right - 25.
    const int32_t half = visible_ * lineHeight_ / 2;
    buttons_.AddButton(kListScrollUp, nullptr, right - 22, textTop_, 17, half - 1, kEntryNotSelectable);
    buttons_.AddButton(kListScrollDown, nullptr, right - 22, textTop_ + half, 17, half - 1,
                       kEntryNotSelectable);
  }
}

void TMsgBox::Draw(Surface& s, const char* title, int firstLine) {
  const Rect& a = area_;
  DrawFrame(s, a.left - 1, a.top - 1, a.right + 1, a.bottom + 1, colours.outerFrame);
  DrawFrame(s, a.left - 2, a.top - 2, a.right + 2, a.bottom + 2, colours.box);
  FillRect(s, a.left, a.top, a.right, a.bottom, colours.box, transparency);
  if (HasTitle(title)) {
    FillGradientClipped(s, a.left, a.top + 5, a.right - a.left, titleFont->height + 1, kTitleBandLeft,
                        kTitleBandRight, false);
    DrawText(*titleFont, s, a.left + 5, a.top + 5, title, colours.title, 0);
  }
  const int last = std::min(LineCount(), firstLine + visible_);
  for (int i = firstLine; i < last; ++i) {
    const int32_t y = textTop_ + (i - firstLine) * lineHeight_;
    if (textFont) {
      // Each line goes on in the colour the line before it ended with.
      DrawText(*textFont, s, a.left + 5, y, lines_[i], i == firstLine ? colours.text : textFont->lastColour,
               0);
    } else {
      DrawTextFixed(s, a.left + 5, y, lines_[i], colours.text);
    }
  }
  buttons_.EnableButton(kListScrollUp, firstLine > 0);
  buttons_.EnableButton(kListScrollDown, last < LineCount());
  buttons_.Draw(s);
}

int32_t TMsgBox::Run(Display& display, Window& window, const char* title, std::string_view text,
                     const Rect* area, int flags) {
  text_ = text;
  Layout(display, title, area, flags);
  AddButtons(flags, LineCount() > visible_);
  const SurfacePtr capture = CaptureDisplay(display, 0, 0);
  int firstLine = 0;
  int32_t result = 0;
  while (result == 0) {
    if (display.BeginFrame()) {
      if (Surface* backBuffer = display.BackBuffer()) {
        // The box is blended over what lies beneath it, so the capture is laid down first;
        // blending over the previous frame would make the box denser at each pass.
        if (capture) CopySurface(*backBuffer, *capture);
        Draw(*backBuffer, title, firstLine);
      }
      display.Present(0);
    }
    const int32_t pressed = buttons_.Run(display, window);
    if (pressed == kListScrollUp) {
      firstLine = std::max(0, firstLine - 1);
    } else if (pressed == kListScrollDown) {
      // Stops when the last line is at the bottom: 15 lines with 10 visible scroll from 0 to 5.
      firstLine = std::min(firstLine + 1, std::max(0, LineCount() - visible_));
    } else if (pressed == kPopupQuitting || (pressed >= 1 && pressed <= 99)) {
      result = pressed;
    }
  }
  if (capture) PresentSurface(display, *capture);
  return result;
}

int32_t MessageBox(Display& display, Window& window, const char* title, std::string_view text, int flags) {
  TMsgBox box;
  box.colours = {0, kDialogLight, 0, kDialogTitle};
  box.transparency = 4;
  const Rect area = {10, 0, 230, 200};
  return box.Run(display, window, title, text, &area, flags);
}
