#pragma once
// The modal prompt for a short text (a label, a folder or project name): an edit box over the on-screen
// keypad, with "Ok" and "Cancel".
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/window_system.h"

inline constexpr int32_t kPromptMaxLength = 32;

enum PromptResult : int32_t {
  kPromptFailed = 0,  // no message could be fetched; the quit message is posted for the program's loop
  kPromptOk = 1,
  kPromptCancel = 2,
};

// Shows `text` (cut to kPromptMaxLength) wholly selected, so typing replaces it. On "Ok" the edited text is
// stored back, made to end in `extension` when one is given (a suffix that equals it without regard to case
// is rewritten in its spelling); the name is shortened when needed so that the result, extension included,
// stays within kPromptMaxLength. A quit message while the prompt is open is ignored.
int32_t PromptText(Display* display, Window& window, const char* title, std::string& text,
                   std::string_view extension = {});
