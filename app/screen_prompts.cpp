/*
 * Questions, notices and folder choices go to screen dialogs once both a display and a window are
 * set, and to the DocumentPrompts versions otherwise. Progress depends only on the progress
 * pointer. BeginProgress keeps the total that AdvanceProgress passes on with each count, so it has
 * to be called first.
 */
#include "app/screen_prompts.h"

#include "dialogs/folder_chooser.h"
#include "ui/msg_box.h"

bool ScreenPrompts::Ask(const char* title, const std::string& text) {
  if (!display_ || !window_) return DocumentPrompts::Ask(title, text);
  return MessageBox(*display_, *window_, title, text, kMsgBoxQuestion) == kMsgBoxYes;
}

void ScreenPrompts::Notify(const char* title, const std::string& text) {
  if (!display_ || !window_) return DocumentPrompts::Notify(title, text);
  MessageBox(*display_, *window_, title, text, kMsgBoxInformation);
}

std::optional<std::string> ScreenPrompts::ChooseFolder(const char* title, const std::string& start) {
  if (!display_ || !window_) return DocumentPrompts::ChooseFolder(title, start);
  std::string folder;
  if (FolderChooser(display_, *window_, title, folder, start) != kFolderChooserOk) return std::nullopt;
  return folder;
}

void ScreenPrompts::BeginProgress(const char* title, const char* text, int32_t total) {
  total_ = total;
  if (progress_) progress_->ShowProgress(title, text);
}

// False means that an abort was requested. Without a progress object the answer is true, so the
// work runs to its end.
bool ScreenPrompts::AdvanceProgress(int32_t done) {
  if (!progress_) return true;
  progress_->UpdateProgress(done, total_);
  return !progress_->AbortRequested();
}

void ScreenPrompts::EndProgress() {
  if (progress_) progress_->CloseProgress();
}
