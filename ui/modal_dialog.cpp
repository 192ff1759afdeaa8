/*
 * Draws dialog panels and buttons, and runs a modal dialog on the window's own message queue. Open
 * attaches the desktop, draws the frame once and captures the result as the background.
 * NextCommand then fetches messages until there is a command to return or the dialog has to end,
 * while the dialog timer keeps repainting from that background. Close stops the timers and
 * detaches the desktop; the destructor calls it too, and open_ makes a second call harmless.
 */
#include "ui/modal_dialog.h"

#include <algorithm>

#include "ui/clipped_draw.h"
#include "ui/font.h"
#include "ui/surface_ops.h"
#include "ui/text_drawing.h"

void DialogPanel(Surface& surface, const Rect& rect) {
  // The lowest part runs to the bottom edge and so takes the remainder of the division: a height
  // of 100 gives 33, 33 and 34 rows.
  const int32_t third = (rect.bottom - rect.top) / 3;
  FillRect(surface, rect.left, rect.top, rect.right - 1, rect.top + third - 1, kDialogLight);
  FillGradientClipped(surface, rect.left, rect.top + third, rect.right - rect.left, third, kDialogLight,
                      kDialogDark, true);
  FillRect(surface, rect.left, rect.top + 2 * third, rect.right - 1, rect.bottom - 1, kDialogDark);
}

Rect CentredRect(const Display& display, int32_t width, int32_t height) {
  const int32_t left = (display.Width() - width) / 2;
  const int32_t top = (display.Height() - height) / 2;
  return {left, top, left + width, top + height};
}

void PlaceDialogButton(TDesktop& desktop, UIButton& button, uint16_t id, const char* caption, int32_t x, int32_t y,
                       int32_t width, uint32_t style) {
  button.SetCaption(id, caption, kCaptionInside);
  button.SetButtonStyle(kButtonFramed | style);
  button.SetFaceColour(kDialogLight);
  button.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  button.SetBounds(x, y, width, 20);
  desktop.AddChild(&button);
}

void PlaceButtonColumn(TDesktop& desktop, std::span<UIButton> buttons, std::span<const DialogButtonPlace> places,
                       int32_t x, int32_t dialogTop) {
  // Stops at the shorter span, so surplus buttons or places are ignored.
  for (size_t i = 0; i < std::min(buttons.size(), places.size()); ++i)
    PlaceDialogButton(desktop, buttons[i], places[i].id, places[i].caption, x, dialogTop + places[i].top);
}

ModalDialog::~ModalDialog() {
  Close();
}

bool ModalDialog::Open(Display* display, Window& window, const Rect& area, const char* title,
                       const std::function<void(Surface&)>& decorate) {
  desktop_.SetFont(&FontSmall);
  if (!desktop_.Attach(display, window)) return false;
  window_ = &window;
  area_ = area;
  // Set once the desktop is attached, so Close detaches it even when BeginDraw gave no surface.
  open_ = true;
  if (Surface* screen = desktop_.BeginDraw()) {
    FillRect(*screen, 0, 0, screen->width, screen->height, 0, 24);
    DialogPanel(*screen, area);
    DrawFrame(*screen, area.left + 1, area.top + 1, area.right - 2, area.bottom - 2, 0);
    FillGradientClipped(*screen, area.left + 2, area.top + 7, area.right - area.left - 4,
                        FontMedium.height + 1, kTitleBandLeft, kTitleBandRight, false);
    DrawText(FontMedium, *screen, area.left + 10, area.top + 6, title ? title : "", kDialogTitle, 0);
    if (decorate) decorate(*screen);
    // Captured after decorate has run, so what it drew once comes back with each repaint.
    background_ = CaptureDisplay(*display, 0, 0);
  }
  window.SetTimer(kDialogTimer, kDialogTimerPeriodMs);
  return true;
}

bool ModalDialog::NextCommand(WindowMessage& message) {
  if (!open_) return false;
  for (;;) {
    const int fetched = desktop_.GetEvent(message);
    if (fetched < 0) {
      // Unlike a quit message, a failed fetch ends the dialog at once, and the quit is posted here
      // without waiting for Close.
      window_->Queue().PostQuit(0);
      return false;
    }
    if (fetched == 0) {  // the quit message does not end a dialog, but is passed on when it closes
      quitPending_ = true;
      continue;
    }
    if (message.message == kMsgCommand) return true;
    if (message.message == kMsgClose && message.wparam == kCloseWithoutAsking) {
      // The system asks the program to end (a termination signal): the dialog ends unanswered and the
      // request goes on to the loop it was opened from, or the program would wait on a dialog nobody sees.
      window_->Post(kMsgClose, kCloseWithoutAsking);
      return false;
    }
    // Return and Escape are left alone while a control holds the capture. Otherwise the key
    // message is rewritten as a command, so the caller handles it like any other; an id of 0 means
    // the key has no command.
    if (message.message == kMsgKeyDown && !desktop_.CaptureHolder()) {
      const uint16_t id = message.wparam == kKeyReturn ? returnId_ : message.wparam == kKeyEscape ? escapeId_ : 0;
      if (id != 0) {
        message.message = kMsgCommand;
        message.wparam = id;
        message.lparam = 0;
        return true;
      }
    }
    if (message.message == kMsgTimer && message.wparam == kDialogTimer) Repaint();
    if (message.message == kMsgTimer && ticker_ && message.wparam == tickerTimer_) ticker_();
  }
}

void ModalDialog::SetTicker(uint32_t timer, uint32_t periodMs, std::function<void()> tick) {
  // The dialog's own timer id is refused, since each of its messages would then both repaint and
  // tick.
  if (!open_ || timer == kDialogTimer) return;
  tickerTimer_ = timer;
  ticker_ = std::move(tick);
  window_->SetTimer(timer, periodMs);
}

void ModalDialog::Resume() {
  // Attaches to the same display and window again and reuses the background captured by Open;
  // painting at once avoids waiting for the next timer message.
  if (!open_ || !desktop_.Attach(desktop_.GetDisplay(), *window_)) return;
  window_->SetTimer(kDialogTimer, kDialogTimerPeriodMs);
  Repaint();
}

void ModalDialog::Repaint() {
  if (!open_) return;
  // Runs before the painting so that its changes show in the same repaint.
  if (refresh_) refresh_();
  desktop_.Paint(background_.get());
}

void ModalDialog::Close() {
  if (!open_) return;
  window_->KillTimer(kDialogTimer);
  // A set ticker_ is the sign that the second timer was started, so it is tested before it is
  // cleared.
  if (ticker_) window_->KillTimer(tickerTimer_);
  ticker_ = nullptr;
  background_.reset();
  desktop_.Detach();
  open_ = false;
  // The loops the dialog was opened from must still see the quit, or the program would never end.
  if (quitPending_) window_->Queue().PostQuit(0);
  quitPending_ = false;
}
