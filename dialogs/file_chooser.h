#pragma once
// Picks one file of a given extension (projects, bundles) in a file list, with a "Delete" button for files.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/window_system.h"

enum FileChooserControl : uint16_t {
  kFileChooserOk = 1,
  kFileChooserCancel = 2,
  kFileChooserList = 3,
  kFileChooserDelete = 4,
  kFileChooserName = 5,
};
inline constexpr int32_t kFileChooserMaxWidth = 300;
inline constexpr int32_t kFileChooserHeight = 230;

// Starts in the folder of `path` (the text before its last '/', or all of it without one), or in "Data" of
// the program folder when `path` is empty. One tap on a file puts its name into "File name", a second one
// chooses it. On "Ok" `path` becomes the chosen file's full path, ending in `extension` (appended only when
// the name does not already end in it, without regard to case, so the path names the listed file).
// Returns kFileChooserOk, kFileChooserCancel, or 0 when the program is quitting or there is no display.
int32_t FileChooser(Display* display, Window& window, const char* title, std::string& path,
                    std::string_view extension);

// The folder FileChooser starts in for `path`.
std::string FileChooserStartFolder(const std::string& path);
