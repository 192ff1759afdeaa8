/*
 * Paints the tabs from one image strip and turns a pen tap into a command for the parent. Pressing
 * only marks a tab; the command goes out on release, if the pen lifts over the same tab. The lit
 * tab changes only through SetCurrentPage, so a tap does not light anything by itself.
 */
#include "app/tab_bar.h"

#include "ui/primitives.h"

namespace {
constexpr int32_t kRowNormal = 0;
constexpr int32_t kRowPressed = 1;
constexpr int32_t kRowLit = 2;
}  // namespace

void TabBar::SetCurrentPage(int32_t page) {
  for (int32_t tab = 0; tab < kTabs; ++tab) {
    if (kPageOfTab[tab] == page) current_ = tab;
  }
}

int32_t TabBar::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  switch (event) {
    case kMsgPaint: {
      Surface& surface = *reinterpret_cast<Surface*>(wparam);
      const Point origin = LocalToScreen({Bounds().x, Bounds().y});
      for (int32_t tab = 0; tab < kTabs; ++tab) {
        const int32_t row = tab == pressed_ ? kRowPressed : tab == current_ ? kRowLit : kRowNormal;
        if (strip_) DrawStripCell(*strip_, surface, origin.x + tab * kTabWidth, origin.y, tab, row);
      }
      return 0;
    }
    case kMsgPenDown:
      // With 48-pixel tabs, x = 100 gives tab 2, whose page is 4; x = 240 gives 5, which is past
      // the last tab and becomes -1, so no command follows.
      pressed_ = LowWord(lparam) / kTabWidth;
      if (pressed_ >= kTabs) pressed_ = -1;
      HoldPen();
      return 1;
    case kMsgPenUp: {
      const int32_t tab = pressed_;
      pressed_ = -1;
      ReleasePen();
      if (tab >= 0 && tab == LowWord(lparam) / kTabWidth) NotifyParent(kMsgCommand, Id(), kPageOfTab[tab]);
      return 1;
    }
    default:
      return Broadcast(event, wparam, lparam);
  }
}
