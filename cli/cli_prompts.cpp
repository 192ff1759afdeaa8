/*
 * Answers folder questions with the command line's folder and draws progress as one rewritten
 * stderr line, whose state BeginProgress resets.
 */
#include "cli/cli_prompts.h"

#include <unistd.h>

#include <cstdio>

#include "cli/cli_interruption.h"

std::optional<std::string> CliPrompts::ChooseFolder(const char* title, const std::string& start) {
  if (folder_.empty()) return DocumentPrompts::ChooseFolder(title, start);
  return folder_;
}

void CliPrompts::BeginProgress(const char* title, const char* /*text*/, int32_t total) {
  title_ = title;
  total_ = total;
  shown_ = false;
  terminal_ = isatty(STDERR_FILENO) == 1;
}

bool CliPrompts::AdvanceProgress(int32_t done) {
  if (terminal_) {
    fprintf(stderr, "\r%s: %d of %d", title_.c_str(), done, total_);
    shown_ = true;
  }
  // False asks the operation to stop; with no interruption to watch, the answer is true.
  return !(interruption_ && interruption_->Requested());
}

void CliPrompts::EndProgress() {
  if (shown_) fputc('\n', stderr);
  shown_ = false;
}
