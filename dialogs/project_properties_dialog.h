#pragma once
// The project's author, title and notes: edited in the properties dialog (each through the text prompt as
// well), shown read-only with the project file's creation date in the about dialog.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/window_system.h"
#include "project/document.h"

enum ProjectPropertiesControl : uint16_t {
  kPropertiesOk = 1,
  kPropertiesCancel = 2,
  kPropertiesEditAuthor = 4,
  kPropertiesEditTitle = 5,  // also the id of every edit box, which sends nothing
  kPropertiesEditNotes = 6,
};
enum AboutProjectControl : uint16_t {
  kAboutContinue = 1,
  kAboutEdit = 2,
};
inline constexpr int32_t kPropertiesWidth = 220;
inline constexpr int32_t kPropertiesHeight = 230;
inline constexpr int32_t kAboutHeight = 200;

// "Ok" stores the three texts (each cut to 31 bytes) and returns kPropertiesOk; "Cancel" stores nothing and
// returns kPropertiesCancel; 0 when the program is quitting or there is no display.
int32_t ProjectPropertiesDialog(Display* display, Window& window, ProjectAbout& about);
// kAboutContinue, kAboutEdit (the caller then opens the properties dialog), or 0.
int32_t AboutProjectDialog(Display* display, Window& window, const ProjectAbout& about, const std::string& path);
// The day the project file was created ("Mon, Jan 03 2005" in English), or nothing when it is not found.
std::optional<std::string> ProjectCreatedText(const std::string& path);
