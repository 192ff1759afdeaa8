#pragma once
// The progress dialog of long edits, drawn on the screen: 220 x 100, title, message, bar and "Cancel". The
// edit runs on the UI thread and polls it once per block; each poll takes the window's pending messages
// without waiting, so a tap on "Cancel" or the program being closed ends the edit at the next block. The
// bar is redrawn at most every 30 ms.
// Without anyone at the screen the headless base stands in: nothing is drawn and nothing cancels.
#include <cstdint>
#include <string>

#include "editing/edit_progress.h"
#include "platform/display.h"
#include "platform/window_system.h"
#include "ui/button.h"
#include "ui/modal_dialog.h"
#include "ui/progress.h"
#include "ui/static_text.h"

class ScreenProgress : public EditProgress {
 public:
  static constexpr int32_t kWidth = 220;
  static constexpr int32_t kHeight = 100;
  static constexpr uint16_t kCancelId = 1;

  void SetTarget(Display* display, Window* window) {
    display_ = display;
    window_ = window;
  }

  void ShowProgress(const char* title, const char* message) override;
  void UpdateProgress(int64_t done, int64_t total) override;
  bool AbortRequested() override;
  void CloseProgress() override;

  bool Showing() const { return showing_; }

 private:
  Display* display_ = nullptr;
  Window* window_ = nullptr;
  ModalDialog dialog_;
  std::string title_, message_;
  UIStatic messageText_;
  UIProgress bar_;
  UIButton cancel_;
  bool showing_ = false;
  bool aborted_ = false;
  uint32_t lastPaint_ = 0;
};
