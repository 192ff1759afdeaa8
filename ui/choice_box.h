#pragma once
// A centred column of choices under a title, described by a menu string ("01Yes,02No"), over a capture of
// the screen that is restored when it closes.
#include <cstdint>
#include <string_view>

#include "platform/display.h"
#include "platform/window_system.h"

enum ChoiceBoxFlag : int {
  kChoiceOpenAnimation = 1,   // a dark bar grows from the centre before the box shows
  kChoiceCloseAnimation = 2,  // and shrinks back when it closes
  kChoiceWait = 4,            // show the box and wait for a choice
};
inline constexpr int kChoiceAnimatedWait = kChoiceOpenAnimation | kChoiceCloseAnimation | kChoiceWait;

inline constexpr const char* kYesNoChoices = "01Yes,02No";

// The id of the chosen item, 0 when nothing was chosen (or without kChoiceWait), kPopupQuitting
// (ui/button_list.h) when the program is quitting.
int32_t ChoiceBox(Display& display, Window& window, const char* title, std::string_view menu, int flags);

// Asks a question with the choices "Yes" and "No" ("Exit Program?" when the window is closed): true for
// "Yes".
bool AskYesNo(Display& display, Window& window, const char* title);
