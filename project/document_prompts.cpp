/*
 * Answers prompts at once without waiting for input, with Ask and Notify both printing through
 * Report.
 */
#include "project/document_prompts.h"

#include <cstdio>

namespace {
// Message texts break lines with '\r'.
void Report(const char* title, const std::string& text, const char* answer) {
  // A lone '\r' would send a terminal back to the start of the line and overwrite the text.
  std::string lines = text;
  for (char& c : lines)
    if (c == '\r') c = '\n';
  fprintf(stderr, "%s: %s%s\n", title, lines.c_str(), answer);
}
}  // namespace

bool DocumentPrompts::Ask(const char* title, const std::string& text) {
  Report(title, text, " [No]");
  return false;
}

void DocumentPrompts::Notify(const char* title, const std::string& text) {
  Report(title, text, "");
}

std::optional<std::string> DocumentPrompts::ChooseFolder(const char* /*title*/, const std::string& start) {
  return start;
}
