#pragma once
// Picks several files of a given extension by ticking them in a file list ("Select All" ticks every file).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/window_system.h"

enum MultiFileChooserControl : uint16_t {
  kMultiChooserOk = 1,
  kMultiChooserCancel = 2,
  kMultiChooserList = 3,
  kMultiChooserSelectAll = 4,
};
inline constexpr int32_t kMultiChooserSize = 230;

struct ChosenFiles {
  std::string folder;
  std::vector<std::string> names;  // in list order
};

// Lists the folders and `extension` files of `start`. "Ok" with nothing ticked does nothing; otherwise
// `chosen` receives the listed folder and the ticked names. Returns kMultiChooserOk, kMultiChooserCancel,
// or 0 when the program is quitting or there is no display.
int32_t MultiFileChooser(Display* display, Window& window, const char* title, std::string_view extension,
                         const std::string& start, ChosenFiles& chosen);
