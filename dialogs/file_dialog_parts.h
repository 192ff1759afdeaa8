#pragma once
// What the file, folder and import dialogs share: how their file list is set up, the program's own icons
// for its documents, and the prompt for a new name that must stay inside the listed folder.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/window_system.h"
#include "ui/desktop.h"
#include "ui/file_list.h"
#include "ui/image_strip.h"
#include "ui/list_box.h"

// The list's icon callback: projects and bundles (by their suffix, without regard to case) show the
// program's document icon and folders its folder icon; other files keep theirs.
void DocumentIcons(const ImageStrip*& icons, int32_t& icon, std::string_view firstColumn, uint32_t flags);

struct FileListPlace {
  uint16_t id;
  const char* caption;
  int32_t x, y, width, rows;
  std::span<const ListColumn> columns;
  uint32_t style;  // FileListStyle bits
  int32_t capacity;
  bool checkImage;  // the check-box image in column 1
};

// Adds the file list to the desktop with the settings every file dialog gives it, lists `folder` with the
// pattern, leaves nothing selected and gives it the keyboard focus.
void PlaceFileList(TDesktop& desktop, UIFileList& list, const FileListPlace& place, const std::string& folder,
                   const std::string& pattern);

// Asks for a name with the text prompt (`name` in: the text to start with). Names that would reach outside
// the folder ("/" in them, "." or "..") are refused with a notice and asked for again; a name given an
// `extension` is made to end in it. False when the prompt is cancelled, left empty or the program is
// quitting.
bool PromptSingleName(Display* display, Window& window, const char* title, std::string& name,
                      std::string_view extension = {});
