#pragma once
// The progress display of a long edit and its cancel button. The edit operations poll it once per block.
// This default draws nothing and is never cancelled, for tests and headless tools; the program's dialog
// implements it on the screen.
#include <cstdint>

class EditProgress {
 public:
  virtual ~EditProgress() = default;
  virtual void ShowProgress(const char* /*title*/, const char* /*message*/) {}
  virtual void UpdateProgress(int64_t /*done*/, int64_t /*total*/) {}
  // True when the user asked to cancel (or the program is closing) since the last poll.
  virtual bool AbortRequested() { return false; }
  virtual void CloseProgress() {}
};

// Shows the progress for the lifetime of the scope, so every way out closes it.
class ProgressScope {
 public:
  ProgressScope(EditProgress& progress, const char* title, const char* message) : progress_(progress) {
    progress_.ShowProgress(title, message);
  }
  ~ProgressScope() { progress_.CloseProgress(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  EditProgress& progress_;
};

// The title and second line of a progress display.
struct ProgressText {
  const char* title;
  const char* message;
};

// Structural operations warn that cancelling them part-way is unwise; ours keep the clip whole regardless.
inline constexpr const char* kNotRecommendedMessage = "Aborting this operation is not recomended!";
