#pragma once

// A one-line notice shown while a long job runs without a progress bar. DrawnWaitNotice
// (ui/drawn_wait_notice.h) puts it on the screen; this default shows nothing, for tests and headless tools.
class WaitNotice {
 public:
  virtual ~WaitNotice() = default;
  virtual void Show(const char* /*title*/) {}
  // The job is over: the caller repaints over the notice.
  virtual void Hide() {}
};
