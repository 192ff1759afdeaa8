#pragma once
// Loading as the headless tools load, without their lines on stderr: every question is answered No and the
// offered folder is taken.
#include "project/document_prompts.h"

class QuietPrompts : public DocumentPrompts {
 public:
  bool Ask(const char*, const std::string&) override { return false; }
  void Notify(const char*, const std::string&) override {}
  std::optional<std::string> ChooseFolder(const char*, const std::string& start) override { return start; }
};
