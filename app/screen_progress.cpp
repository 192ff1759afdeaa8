#include "app/screen_progress.h"

#include <algorithm>

#include "ui/font.h"

void ScreenProgress::ShowProgress(const char* title, const char* message) {
  CloseProgress();
  aborted_ = false;
  if (!display_ || !window_) return;
  title_ = title ? title : "";
  message_ = message ? message : "";
  if (!dialog_.Open(display_, *window_, CentredRect(*display_, kWidth, kHeight), title_.c_str())) return;
  showing_ = true;
  const Rect& area = dialog_.Area();
  TDesktop& desktop = dialog_.Desktop();
  messageText_.SetCaption(0, message_.c_str(), kCaptionInside);
  messageText_.SetFlags(kFlagVisible | kFlagHasCaption);
  messageText_.SetBounds(area.left + 10, area.top + 35, kWidth - 20, FontSmall.height + 2);
  desktop.AddChild(&messageText_);
  bar_.SetFlags(kFlagVisible);
  bar_.SetProgress(0, 1);
  bar_.SetBounds(area.left + 10, area.top + kHeight - 50, kWidth - 20, 10);
  desktop.AddChild(&bar_);
  PlaceDialogButton(desktop, cancel_, kCancelId, "Cancel", area.left + 90, area.top + kHeight - 30);
  dialog_.Repaint();
  lastPaint_ = window_->Time().Milliseconds();
}

void ScreenProgress::UpdateProgress(int64_t done, int64_t total) {
  if (!showing_) return;
  // The bar counts in thousandths, so that lengths beyond 32 bits fit its words.
  const int64_t share = total > 0 ? std::clamp<int64_t>(done * 1000 / total, 0, 1000) : 0;
  bar_.SetProgress(static_cast<int32_t>(share), 1000);
  // A block takes well under a millisecond from the page cache: drawing each one would cost more than the
  // edit. The bar moves at the dialogs' own 30 ms pace instead.
  const uint32_t now = window_->Time().Milliseconds();
  if (now - lastPaint_ < kDialogTimerPeriodMs) return;
  lastPaint_ = now;
  dialog_.Repaint();
}

bool ScreenProgress::AbortRequested() {
  if (!showing_ || aborted_) return aborted_;
  WindowMessage message;
  while (dialog_.Desktop().PeekEvent(message)) {
    if (message.message == kMsgQuit) {
      // The program is closing: the edit ends, and the main loop still has to see the request.
      window_->Queue().PostQuit(static_cast<int>(message.wparam));
      aborted_ = true;
      break;
    }
    if (message.message == kMsgCommand && (message.wparam & 0xFFFF) == kCancelId) aborted_ = true;
  }
  return aborted_;
}

void ScreenProgress::CloseProgress() {
  if (!showing_) return;
  dialog_.Desktop().RemoveChildren();
  dialog_.Close();
  showing_ = false;
}
