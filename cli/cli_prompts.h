#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "project/document_prompts.h"

class CliInterruption;

// The tool's answers: questions and notices on stderr (answered No), the folder named on the command line
// for every folder choice, progress on stderr when it is a terminal, and with an interruption to watch,
// Ctrl-C or SIGTERM as the abort button.
class CliPrompts : public DocumentPrompts {
 public:
  explicit CliPrompts(std::string folder = {}, const CliInterruption* interruption = nullptr)
      : folder_(std::move(folder)), interruption_(interruption) {}

  std::optional<std::string> ChooseFolder(const char* title, const std::string& start) override;
  void BeginProgress(const char* title, const char* text, int32_t total) override;
  bool AdvanceProgress(int32_t done) override;
  void EndProgress() override;

 private:
  std::string folder_;
  const CliInterruption* interruption_;
  std::string title_;
  int32_t total_ = 0;
  bool shown_ = false;
  bool terminal_ = false;  // stderr is a terminal: asked once per progress
};
