#pragma once
// The wait notice on the screen: a light box with one line of navy text, shown while a long job runs
// without a progress bar. It stays until the next frame is presented; the caller runs its job and then
// repaints.
#include "foundation/wait_notice.h"
#include "platform/display.h"
#include "platform/window_system.h"
#include "ui/desktop.h"

// Draws and presents the notice at once, attaching the desktop only for the frame.
void ShowWaitNotice(TDesktop& desktop, Display* display, Window& window, const char* text);

class DrawnWaitNotice : public WaitNotice {
 public:
  // The display and window to show on; until they are set (and after a null display) nothing is shown.
  void SetTarget(Display* display, Window* window) {
    display_ = display;
    window_ = window;
  }
  void Show(const char* title) override;

 private:
  Display* display_ = nullptr;
  Window* window_ = nullptr;
  TDesktop desktop_;
};
