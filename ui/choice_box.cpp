/*
 * Lets the user pick one line of a parsed menu, shown as a column of list entries over a capture
 * of the screen. Only as many rows as fit are made; scrolling leaves the entries in place and
 * points their texts at other items. Each turn of the loop draws and presents the box, then hands
 * over to ButtonList::Run, which captures that picture as its background and returns a row, a
 * scroll request or quit. Without kChoiceWait the loop is skipped and the result is 0.
 */
#include "ui/choice_box.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/button_list.h"
#include "ui/font.h"
#include "ui/menu_string.h"
#include "ui/palette.h"
#include "ui/primitives.h"
#include "ui/surface_ops.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

namespace {

constexpr int32_t kItemWidth = 140;
constexpr int32_t kItemHeight = 21;
constexpr int32_t kRowStep = 25;
constexpr int32_t kArrowWidth = 40;
constexpr int32_t kArrowHeight = 11;
constexpr Colour kTitleColour = 0xFFFF;
constexpr int32_t kAnimationStep = 10;
constexpr uint32_t kAnimationStepMs = 20;

constexpr int kDarkTransparency = 16;

// A dark bar growing from the frame's centre, first across and then down; backwards when closing.
void Animate(Display& display, const Surface* capture, const Rect& frame, bool opening) {
  const int32_t width = frame.right - frame.left, height = frame.bottom - frame.top;
  // A frame of 150 by 77 gives widths 10 to 140 at height 10, then heights 10 to 70 at full width,
  // then the exact size: 22 steps of at least 20 ms.
  std::vector<std::pair<int32_t, int32_t>> sizes;
  const int32_t thin = std::min(kAnimationStep, height);
  for (int32_t w = kAnimationStep; w < width; w += kAnimationStep) sizes.emplace_back(w, thin);
  for (int32_t h = thin; h < height; h += kAnimationStep) sizes.emplace_back(width, h);
  sizes.emplace_back(width, height);
  if (!opening) std::reverse(sizes.begin(), sizes.end());

  const int32_t cx = (frame.left + frame.right) / 2, cy = (frame.top + frame.bottom) / 2;
  TimeSource& time = display.Time();
  for (const auto& [w, h] : sizes) {
    const uint32_t start = time.Milliseconds();
    if (display.BeginFrame()) {
      if (Surface* backBuffer = display.BackBuffer()) {
        // Painting the capture again at each step keeps the translucent bar from darkening over
        // itself and, when closing, uncovers the screen.
        if (capture) CopySurface(*backBuffer, *capture);
        FillRect(*backBuffer, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 0, kDarkTransparency);
      }
      display.Present(0);
    }
    while (time.Milliseconds() - start < kAnimationStepMs) time.Sleep(1);
  }
}

}  // namespace

int32_t ChoiceBox(Display& display, Window& window, const char* title, std::string_view menu, int flags) {
  const std::vector<MenuItem> items = ParseMenuString(menu);
  if (items.empty()) return 0;
  const auto count = static_cast<int32_t>(items.size());
  const int32_t titleSpace = title && *title ? 18 : 0;
  // On a display 480 high with a title, (480 - 18 - 40) / 25 gives 16 rows, or fewer if there are
  // fewer items. The clamp needs a count of at least 1, which the empty check ensures.
  const int32_t visible = std::clamp((display.Height() - titleSpace - 40) / kRowStep, int32_t{1}, count);
  const int32_t x = (display.Width() - kItemWidth) / 2;
  // Two rows without a title on a height of 480 start at 217 and end at 263, centred on 240; a
  // title moves them down by half its space.
  const int32_t y = ((1 - visible) * kRowStep - kItemHeight + display.Height()) / 2 + titleSpace / 2;
  const Rect frame = {x - 5, y - titleSpace - 15, x + kItemWidth + 5,
                      y + kItemHeight + (visible - 1) * kRowStep + 16};
  const int32_t arrowX = (frame.left + frame.right) / 2 - kArrowWidth / 2;

  ButtonList list(&FontSmall, kListNoWrap);
  list.SetButtonListStyle(0, kStyleBackground, kDialogLight);
  list.SetButtonListStyle(0, kStyleSelectedBackground, kDialogLight);
  // The order matters: index 0 is the up arrow, 1 to visible are the rows, then comes the down
  // arrow. Row ids are positions, not item ids.
  list.AddButton(kListScrollUp, nullptr, arrowX, y - 13, kArrowWidth, kArrowHeight, kEntryNotSelectable);
  for (int32_t i = 0; i < visible; ++i) {
    list.AddButton(i + 1, nullptr, x, y + kRowStep * i, kItemWidth, kItemHeight, i == 0 ? kEntrySelected : 0);
  }
  list.AddButton(kListScrollDown, nullptr, arrowX, frame.bottom - 14, kArrowWidth, kArrowHeight,
                 kEntryNotSelectable);
  ButtonList::Entry& upArrow = list.At(0);
  ButtonList::Entry& downArrow = list.At(visible + 1);

  const SurfacePtr capture = CaptureDisplay(display, 0, 0);
  if (flags & kChoiceOpenAnimation) Animate(display, capture.get(), frame, true);
  int32_t result = 0;
  int32_t first = 0;
  while ((flags & kChoiceWait) && result == 0) {
    for (int32_t i = 0; i < visible; ++i) list.At(i + 1).text = items[first + i].text.c_str();
    upArrow.flags = first == 0 ? upArrow.flags | kEntryHidden : upArrow.flags & ~kEntryHidden;
    downArrow.flags =
        first + visible >= count ? downArrow.flags | kEntryHidden : downArrow.flags & ~kEntryHidden;
    if (display.BeginFrame()) {
      if (Surface* s = display.BackBuffer()) {
        if (capture) CopySurface(*s, *capture);
        DrawFrame(*s, frame.left - 1, frame.top - 1, frame.right + 1, frame.bottom + 1, kPopupFrameInner);
        DrawFrame(*s, frame.left - 2, frame.top - 2, frame.right + 2, frame.bottom + 2, kPopupFrameOuter);
        FillRect(*s, frame.left, frame.top, frame.right, frame.bottom, 0, kDarkTransparency);
        if (titleSpace) {
          const int32_t titleWidth = TextWidth(FontMedium, title, false);
          DrawText(FontMedium, *s, frame.left + (frame.right - frame.left - titleWidth) / 2, frame.top + 3,
                   title, kTitleColour, 0);
        }
        list.Draw(*s);
      }
      display.Present(0);
    }
    const int32_t pressed = list.Run(display, window);
    if (pressed == kListScrollUp) {
      // The arrow keys can ask for a scroll even at the ends, where the arrow entry is hidden, so
      // the position is limited here.
      first = std::max(0, first - 1);
    } else if (pressed == kListScrollDown) {
      first = std::min(first + 1, count - visible);
    } else if (pressed == kPopupQuitting) {
      result = kPopupQuitting;
    } else if (pressed > 0) {
      // With first at 3, row 2 stands for items[4].
      result = items[first + pressed - 1].id;
    }
  }
  if (flags & kChoiceCloseAnimation) Animate(display, capture.get(), frame, false);
  if (capture) PresentSurface(display, *capture);
  return result;
}

bool AskYesNo(Display& display, Window& window, const char* title) {
  // "No", quitting and an empty result all count as false.
  return ChoiceBox(display, window, title, kYesNoChoices, kChoiceWait) == 1;
}
