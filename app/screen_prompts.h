#pragma once
// Loading and saving ask the user through message boxes and the folder dialog once the program has its display; before that (and
// without one) the answers come from the headless base.
#include "platform/display.h"
#include "platform/window_system.h"
#include "project/document_prompts.h"

class ScreenPrompts final : public DocumentPrompts {
 public:
  void SetTarget(Display* display, Window* window) {
    display_ = display;
    window_ = window;
  }

  bool Ask(const char* title, const std::string& text) override;
  void Notify(const char* title, const std::string& text) override;
  // The folder dialog.
  std::optional<std::string> ChooseFolder(const char* title, const std::string& start) override;

 private:
  Display* display_ = nullptr;
  Window* window_ = nullptr;
};
