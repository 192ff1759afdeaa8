#pragma once
// Loading and saving ask the user through message boxes and the folder dialog, and show their progress in
// the progress dialog, once the program has its display; before that (and without one) the answers come
// from the headless base.
#include "editing/edit_progress.h"
#include "platform/display.h"
#include "platform/window_system.h"
#include "project/document_prompts.h"

class ScreenPrompts final : public DocumentPrompts {
 public:
  void SetTarget(Display* display, Window* window, EditProgress* progress) {
    display_ = display;
    window_ = window;
    progress_ = progress;
  }

  bool Ask(const char* title, const std::string& text) override;
  void Notify(const char* title, const std::string& text) override;
  // The folder dialog.
  std::optional<std::string> ChooseFolder(const char* title, const std::string& start) override;
  void BeginProgress(const char* title, const char* text, int32_t total) override;
  bool AdvanceProgress(int32_t done) override;
  void EndProgress() override;

 private:
  Display* display_ = nullptr;
  Window* window_ = nullptr;
  EditProgress* progress_ = nullptr;
  int32_t total_ = 0;
};
