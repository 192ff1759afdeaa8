#pragma once
// The edit operations' progress for the tool: a percentage on stderr when it is a terminal, and Ctrl-C or
// SIGTERM as the cancel button, so an interrupted operation removes what it had begun.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/cli_interruption.h"
#include "editing/edit_progress.h"

class CliEditProgress : public EditProgress {
 public:
  explicit CliEditProgress(const CliInterruption& interruption) : interruption_(interruption) {}

  void ShowProgress(const char* title, const char* /*message*/) override {
    title_ = title;
    percent_ = -1;
  }
  void UpdateProgress(int64_t done, int64_t total) override {
    if (total <= 0 || !terminal_) return;
    const auto percent = static_cast<int32_t>(done * 100 / total);
    if (percent == percent_) return;
    percent_ = percent;
    fprintf(stderr, "\r%s: %3d%%", title_.c_str(), percent);
  }
  bool AbortRequested() override { return interruption_.Requested(); }
  void CloseProgress() override {
    if (percent_ >= 0) fputc('\n', stderr);
    percent_ = -1;
  }

 private:
  const CliInterruption& interruption_;
  // Asked once: an operation updates its progress thousands of times.
  const bool terminal_ = isatty(STDERR_FILENO) == 1;
  std::string title_;
  int32_t percent_ = -1;  // shown; -1 before the first update
};
