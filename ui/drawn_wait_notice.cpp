/*
 * Draws a centred one-line box in a single presented frame, borrowing the top of the desktop stack
 * while it does so.
 */
#include "ui/drawn_wait_notice.h"

#include "ui/palette.h"
#include "ui/primitives.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

namespace {
constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 40;
}  // namespace

void ShowWaitNotice(TDesktop& desktop, Display* display, Window& window, const char* text) {
  if (!desktop.Attach(display, window)) return;
  if (Surface* s = desktop.BeginDraw()) {
    const int32_t left = (display->Width() - kWidth) / 2;
    const int32_t top = (display->Height() - kHeight) / 2;
    FillRect(*s, left, top, left + kWidth - 1, top + kHeight - 1, kDialogLight);
    DrawFrame(*s, left + 1, top + 1, left + kWidth - 2, top + kHeight - 2, 0);
    const char* line = text ? text : "";
    DrawText(FontMedium, *s, left + (kWidth - TextWidth(FontMedium, line, false)) / 2,
             top + (kHeight - FontMedium.height) / 2, line, kDialogTitle, 0);
    display->Present(0);
  }
  // Comes after Present: it blackens only the back buffer, so the notice stays visible, and the
  // previous desktop is current again.
  desktop.Detach();
}

void DrawnWaitNotice::Show(const char* title) {
  // Only the window needs a test, since Attach refuses a null display.
  if (window_) ShowWaitNotice(desktop_, display_, *window_, title);
}
