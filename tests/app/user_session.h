#pragma once
// Running vantrel as a user does, for the end-to-end tests: the program on a virtual X server in a program
// folder of its own, driven by drive_vantrel.sh, and what the server showed read back.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/xwd_image.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

// The window shows the screen scaled by 2 on the test server.
inline constexpr int kWindowScale = 2;

// A screen point as the window's pixels of an action ("X Y").
inline std::string WindowPoint(int x, int y) {
  return std::to_string(x * kWindowScale + kWindowScale / 2) + " " + std::to_string(y * kWindowScale + kWindowScale / 2);
}

// Runs the actions on `project` with the program folder `home` and the sound driver; the shots and the
// window's geometry go to `out`.
inline ProgramRun DriveVantrel(const TempFolder& home, const std::string& project, const std::string& out,
                               const std::vector<std::string>& actions, const std::string& audio = "null") {
  std::vector<std::string> arguments = {VANTREL_EXECUTABLE, project, out};
  arguments.insert(arguments.end(), actions.begin(), actions.end());
  return RunProgram(VANTREL_DRIVE_SCRIPT, arguments,
                    {"VANTREL_HOME=" + home.path(), "XDG_DATA_HOME=" + home / "xdg", "HOME=" + home.path(),
                     "VANTREL_AUDIO=" + audio, "ASAN_OPTIONS=detect_leaks=0",
                     "TSAN_OPTIONS=suppressions=" VANTREL_WINDOW_TSAN_SUPP,
                     "PATH=" + std::string(std::getenv("PATH"))});
}
