/*
 * Takes the program from its arguments to its exit code. Options are read first; then the program
 * folder, the single-instance claim and the window system are set up in turn, and each of these
 * can end the run early. The audio devices start before the startup file is loaded and interrupted
 * recordings are recovered, but processing is enabled only after both. Run then holds control
 * until the main loop ends, and shutdown undoes the audio steps in reverse before the application
 * is destroyed.
 */
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/file_types.h"
#include "app/main_screen.h"
#include "app/vantrel.h"
#include "foundation/op_result.h"
#include "foundation/path_helpers.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/memory_pressure.h"
#include "platform/power_watcher.h"
#include "platform/program_folder.h"
#include "platform/resources.h"
#include "platform/single_instance.h"
#include "platform/termination.h"
#include "project/bundle.h"
#include "project/project_file.h"

StartupFileKind ClassifyStartupPath(std::string_view path) {
  if (path.empty()) return StartupFileKind::kNone;
  return path.find(".vtproj") != std::string_view::npos ? StartupFileKind::kProject
                                                        : StartupFileKind::kBundle;
}

bool ShouldRegisterFileTypes(std::string_view programFolder) {
  return programFolder.find("SD Card") == std::string_view::npos;
}

// An empty path returns success without touching the document, so the caller can pass "" when no
// file was named.
int OpenStartupFile(Vantrel& app, const std::string& path) {
  const StartupFileKind kind = ClassifyStartupPath(path);
  if (kind == StartupFileKind::kNone) return kOpSuccess;
  Document& doc = app.Doc();
  const bool project = kind == StartupFileKind::kProject;
  const int result =
      project ? LoadProject(doc, path, {}, app.Prompts()) : LoadBundle(doc, path, app.Prompts());
  if (result != kOpSuccess) {
    app.Prompts().Notify(project ? "Load Project" : "Load Bundle", OpResultMessage(result));
  } else if (project) {
    doc.path = path;  // a later save goes back to the file that was opened
  }
  // Runs after a failed load as well as a good one. Screen() may be null, in which case there is
  // nothing to update.
  if (MainScreen* screen = app.Screen()) screen->FollowProject();
  return result;
}

namespace {

void PrintUsage(FILE* to) {
  fprintf(
      to,
      "usage: vantrel [--screen WxH] [PATH]\n"
      "       vantrel --version\n"
      "  --screen WxH  the screen's size in pixels for this run (the default is the \"Resolution\"\n"
      "                chosen, else 240x320); the window shows it scaled by a whole factor\n"
      "  PATH          a project (.vtproj) or bundle (.vtbundle) to open\n"
      "The program folder is $VANTREL_HOME (default $XDG_DATA_HOME/vantrel).\n"
      "Exit status: 0, also when a running vantrel was brought to the front instead; 1 when the program\n"
      "folder cannot be made, no display opens or PREFS.XML cannot be saved; 2 for unusable arguments.\n");
}

// An unset variable and an empty one both mean the desktop system. An unknown value only earns a
// warning and then takes the same way. Null comes back only when the desktop factory fails, and
// the reason has been printed by then.
std::unique_ptr<WindowSystem> ChooseWindowSystem(WindowSystemFactory desktop) {
  const char* value = std::getenv("VANTREL_DISPLAY");
  const std::string choice = value ? value : "";
  if (choice == "headless") return std::make_unique<HeadlessWindowSystem>();
  if (!choice.empty() && choice != "sdl")
    fprintf(stderr, "vantrel: VANTREL_DISPLAY=%s is not a known display (sdl, headless); using sdl\n",
            choice.c_str());
  std::string error;
  if (auto system = desktop(error)) return system;
  fprintf(stderr,
          "vantrel: no display to open a window on (%s).\n"
          "Run it on a desktop, under xvfb-run, or with VANTREL_DISPLAY=headless to run without a window.\n",
          error.c_str());
  return nullptr;
}

// "WxH" with each side 120..2048, else false.
bool ParseScreenSize(const char* text, int32_t& width, int32_t& height) {
  // Catches trailing text: "320x480" converts two fields and passes, while "320x480a" fills this
  // one too, making three, and is refused.
  char rest = 0;
  if (std::sscanf(text, "%dx%d%c", &width, &height, &rest) != 2) return false;
  return width >= 120 && width <= 2048 && height >= 120 && height <= 2048;
}
}  // namespace

int RunVantrel(int argc, char** argv, WindowSystemFactory desktop, WaveDriverFactory sound) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    PrintUsage(stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    printf("vantrel %s\n", VANTREL_VERSION);
    return 0;
  }
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  if (argc > 1 && std::strcmp(argv[1], "--screen") == 0) {
    if (argc < 3 || !ParseScreenSize(argv[2], screenWidth, screenHeight)) {
      fprintf(stderr, "vantrel: --screen wants WIDTHxHEIGHT, each 120 to 2048 pixels\n");
      return 2;
    }
    // Drops the option and its value so that argv[1] is the path again. With "vantrel --screen
    // 320x480 a.vtproj" argc goes from 4 to 2 and argv[1] becomes "a.vtproj".
    argc -= 2;
    argv += 2;
  }
  if (argc > 2) {
    PrintUsage(stderr);
    return 2;
  }
  BlockTerminationSignals();

  const std::string programFolder = ProgramFolder();
  if (programFolder.empty() || !MakeFolders(programFolder)) {
    fprintf(stderr, "vantrel: cannot create the program folder '%s'; set VANTREL_HOME to a writable folder\n",
            programFolder.c_str());
    return 1;
  }
  SingleInstance instance;
  if (!instance.Acquire(programFolder)) return 0;  // the running program comes to the front instead
  // Run from its build tree, the program registers itself for the user; installed, the system's files do.
  if (const std::string executable = ExecutablePath();
      ShouldRegisterFileTypes(programFolder + "/") && !InstalledWithDesktopEntry(executable)) {
    // A missing icon does not stop the registration; an empty span is passed in its place.
    const Resource* icon = FindResource(nullptr, "ICON", 1);
    RegisterFileTypes(VantrelFileTypes(), executable, XdgDataHome(),
                      icon ? icon->bytes : std::span<const uint8_t>{});
  }

  const BufferSettings buffers = LoadBufferSettings(ProgramPath(kPreferencesFileName));
  std::unique_ptr<WindowSystem> system = ChooseWindowSystem(desktop);
  if (!system) return 1;
  // Locals are destroyed in reverse order, so the window goes before the system it refers to, and
  // the application before the window. Keep these declarations in this order.
  Window window(*system, SystemTime());
  Vantrel app(buffers, ChooseWaveDriver(std::getenv("VANTREL_AUDIO"), sound, std::cerr));
  // The width is still 0 unless --screen was given, and an accepted size is at least 120, so this
  // test tells the two cases apart.
  if (screenWidth > 0) app.SetScreenOverride(screenWidth, screenHeight);
  if (!app.Create(window)) {
    fprintf(stderr, "vantrel: the window could not be created\n");
    return 0;
  }
  // The listener and the watchers below capture the window or the application by reference. Being
  // declared after both, they are destroyed first and cannot call into an object that is already
  // gone.
  const RaiseListener raiseRequests(instance, [&window] { window.Post(kMsgRaiseWindow); });
  TerminationWatcher termination([&window](int) { window.Post(kMsgClose, kCloseWithoutAsking); });

  PowerWatcher power(OpenSystemPowerEvents(),
                     [&app](PowerEvent event) { app.ReactToPower(event == PowerEvent::kWake); });
  MemoryPressureWatcher memory(ArmMemoryPressureTrigger(kSystemMemoryPressure),
                               [&window] { window.Post(kMsgHibernate); });
  // The devices run from here on, but both callbacks only keep time until processing is enabled.
  if (!app.StartAudio()) fprintf(stderr, "vantrel: the audio devices refused the buffer settings\n");
  // Loading and recovery stay ahead of EnableAudioProcessing(true), so the callbacks do not
  // process a document that is still being filled. The result is not needed here, because a
  // failure has already been shown.
  OpenStartupFile(app, argc > 1 ? argv[1] : "");
  app.RecoverInterruptedRecordings();
  app.EnableAudioProcessing(true);
  const bool saved = app.Run() == kPreferencesDone;
  if (!saved) fprintf(stderr, "vantrel: could not save %s\n", ProgramPath(kPreferencesFileName).c_str());
  app.EnableAudioProcessing(false);
  app.StopAudio();

  SleepMilliseconds(100);
  app.Destroy();
  // Only the saving of the preferences decides this code; a file that failed to load or refused
  // audio devices do not change it.
  return saved ? 0 : 1;
}
