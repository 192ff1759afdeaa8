#pragma once
// The edit operations' progress for the tool: a percentage on stderr when it is a terminal, and Ctrl-C or
// SIGTERM as the cancel button, so an interrupted operation removes what it had begun.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "editing/edit_progress.h"
#include "platform/termination.h"

class CliEditProgress : public EditProgress {
 public:
  // Call BlockTerminationSignals before any thread starts, so that only the watcher receives the signals.
  CliEditProgress() : watcher_([this](int) { interrupted_.store(true); }) {}

  void ShowProgress(const char* title, const char* /*message*/) override {
    title_ = title;
    percent_ = -1;
  }
  void UpdateProgress(int64_t done, int64_t total) override {
    if (total <= 0 || !isatty(STDERR_FILENO)) return;
    const auto percent = static_cast<int32_t>(done * 100 / total);
    if (percent == percent_) return;
    percent_ = percent;
    fprintf(stderr, "\r%s: %3d%%", title_.c_str(), percent);
  }
  bool AbortRequested() override { return interrupted_.load(); }
  void CloseProgress() override {
    if (percent_ >= 0) fputc('\n', stderr);
    percent_ = -1;
  }

 private:
  std::string title_;
  int32_t percent_ = -1;  // shown; -1 before the first update
  std::atomic<bool> interrupted_{false};
  TerminationWatcher watcher_;
};
