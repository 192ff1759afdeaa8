#pragma once
// What loading and saving projects and bundles ask of the user. The screens answer through message boxes,
// the folder dialog and a progress dialog; this base answers without anyone, for headless runs and tools:
// it reports questions and notices on stderr, answers No, takes the folder it is offered and never aborts.
#include <cstdint>
#include <optional>
#include <string>

class DocumentPrompts {
 public:
  virtual ~DocumentPrompts() = default;

  // A Yes/No question; true for Yes.
  virtual bool Ask(const char* title, const std::string& text);
  virtual void Notify(const char* title, const std::string& text);
  // A folder picked in the folder dialog that starts at `start`; none when cancelled.
  virtual std::optional<std::string> ChooseFolder(const char* title, const std::string& start);

  // A job of `total` steps. Advance reports the steps done and returns false when the user aborts.
  virtual void BeginProgress(const char* /*title*/, const char* /*text*/, int32_t /*total*/) {}
  virtual bool AdvanceProgress(int32_t /*done*/) { return true; }
  virtual void EndProgress() {}
};
