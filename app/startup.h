#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_associations.h"
#include "platform/wave_driver_choice.h"
#include "platform/window_system.h"

enum class StartupFileKind { kNone, kProject, kBundle };

// A path naming ".vtproj" anywhere is a project; any other non-empty path a bundle.
StartupFileKind ClassifyStartupPath(std::string_view path);

class Vantrel;
// Loads the file named on the command line into the application's empty project; a project loaded this way
// becomes the project path. A failure is reported through the application's prompts and start-up goes on.
// Returns the load's OpResult code.
int OpenStartupFile(Vantrel& app, const std::string& path);

// A program kept on a memory card leaves the desktop's associations alone (the match is case-sensitive).
bool ShouldRegisterFileTypes(std::string_view programFolder);

// Makes the desktop window system, or null with the reason in `error`.
using WindowSystemFactory = std::unique_ptr<WindowSystem> (*)(std::string& error);

// The program entry: start-up, the main loop until the window closes (or SIGINT/SIGTERM), shutdown.
// VANTREL_DISPLAY=headless runs without a window; otherwise `desktop` makes one. VANTREL_AUDIO picks the
// sound driver ("sdl", made by `sound`, by default). Returns the exit code.
int RunVantrel(int argc, char** argv, WindowSystemFactory desktop, WaveDriverFactory sound);
