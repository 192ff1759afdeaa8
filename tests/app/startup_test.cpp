/*
 * Checks start-up and shutdown at two levels. The first tests call the path and folder rules
 * directly, or build a Vantrel inside the test process and compare its state with PREFS.XML before
 * and after Shutdown. The VantrelProgram tests start the real executable in a temporary home and
 * judge it by exit status, error text and the files it leaves. Those that signal it first wait for
 * its Data folder, because a signal sent earlier could arrive before the program holds signals
 * back.
 */
#include "app/startup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "app/vantrel.h"
#include "foundation/preferences.h"
#include "foundation/xml_keys.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

TEST(Startup, CommandLinePathIsClassified) {
  struct Case {
    const char* path;
    StartupFileKind kind;
  } cases[] = {
      {"", StartupFileKind::kNone},
      {"/home/u/song.vtproj", StartupFileKind::kProject},
      {"/home/u/song.vtproj.bak", StartupFileKind::kProject},
      {"/home/u/a.vtproj.d/mix.vtbundle", StartupFileKind::kProject},
      {"/home/u/mix.vtbundle", StartupFileKind::kBundle},
      {"/home/u/notes.txt", StartupFileKind::kBundle},
      {"/home/u/SONG.VTPROJ", StartupFileKind::kBundle},  // the match is case-sensitive
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyStartupPath(c.path), c.kind) << c.path;
}

// Only the exact spelling "SD Card" in the path turns registration off; the lower-case folder does
// not match.
TEST(Startup, MemoryCardProgramsLeaveAssociationsAlone) {
  EXPECT_TRUE(ShouldRegisterFileTypes("/home/u/.local/share/vantrel/"));
  EXPECT_FALSE(ShouldRegisterFileTypes("/media/SD Card/Program/"));
  EXPECT_TRUE(ShouldRegisterFileTypes("/media/sd card/Program/"));
}

TEST(Vantrel, FirstShutdownWritesTheStartUpPreferences) {
  TempFolder home;
  SetProgramFolder(home.path());
  {
    // There is no PREFS.XML yet, so the built-in values apply. The block destroys this application
    // before its file is examined and the second one is built.
    Vantrel app(LoadBufferSettings(home / "PREFS.XML"));
    app.Init();
    EXPECT_TRUE(IsFolder(home / "Data"));
    EXPECT_EQ(app.ProjectPath(), home / "Data/noname.vtproj");
    EXPECT_EQ(app.Prefs().app.followCursor, 1);
    EXPECT_EQ(app.Song().LatencyMs(), 371);  // the built-in output ring of 16 384 frames
    EXPECT_FALSE(app.AudioProcessingEnabled());
    EXPECT_EQ(app.Shutdown(), kPreferencesDone);
  }
  const XmlDocNode top = XmlOpenFile(home / "PREFS.XML", u"xml");
  EXPECT_EQ(XmlGetText(top.Child(u"AudioPool"), "Path"), home / "Data");
  EXPECT_EQ(XmlGetInt(top.Child(u"Settings"), "FollowCursor", -1), 1);
  // The file holds the latency in frames, while LatencyMs gives milliseconds: 16384 frames at
  // 44100 per second are 371.5 ms, cut to 371.
  EXPECT_EQ(XmlGetInt(top.Child(u"Settings"), "Latency", -1), 16384);
  EXPECT_EQ(XmlGetInt(top.Child(u"Settings"), "RenderClips", -1), 1);

  // A second run reads what the first one wrote.
  WriteBytes(
      home / "PREFS.XML",
      Utf16Bytes("<?xml version=\"1.0\"?><Settings AudioBufferSize=\"4096\" Calibrated=\"1\"/>", true));
  Vantrel again(LoadBufferSettings(home / "PREFS.XML"));
  again.Init();
  EXPECT_EQ(again.Prefs().buffers.size, 4096);
  EXPECT_EQ(again.Prefs().app.calibrated, 1);
  EXPECT_FALSE(again.Song().FollowCursor());
  EXPECT_EQ(again.Pool().Folder(), home.path() + "/");  // no pool path: the program folder
  // A file keeps its values, missing keys included: they read as 0, not as the start-up values.
  EXPECT_EQ(again.Song().LatencyMs(), 0);
  // Shutdown writes back the values in use, so keys that were absent from the file are now stored
  // as 0.
  ASSERT_EQ(again.Shutdown(), kPreferencesDone);
  const XmlDocNode kept = XmlOpenFile(home / "PREFS.XML", u"xml").Child(u"Settings");
  EXPECT_EQ(XmlGetInt(kept, "Latency", -1), 0);
  EXPECT_EQ(XmlGetInt(kept, "RenderClips", -1), 0);
  EXPECT_EQ(XmlGetInt(kept, "Calibrated", -1), 1);
}

TEST(Vantrel, PreferencesReachTheirOwners) {
  TempFolder home;
  SetProgramFolder(home.path());
  MakeFolder(home / "Takes");
  WriteBytes(
      home / "PREFS.XML",
      Utf16Bytes("<?xml version=\"1.0\"?><Settings Latency=\"441\" FollowCursor=\"0\" BeatsBarMode=\"1\"/>"
                 "<AudioPool Path=\"Takes\"/><RecInsertEffects><Effect1 ID=\"0\"/>"
                 "<Effect2 ID=\"1\" Delay=\"5000\" Mix=\"20\"/><Effect3 ID=\"99\"/></RecInsertEffects>",
                 true));
  Vantrel app(LoadBufferSettings(home / "PREFS.XML"));
  app.Init();
  // 441 frames at 44100 per second.
  EXPECT_EQ(app.Song().LatencyMs(), 10);
  EXPECT_FALSE(app.Song().FollowCursor());
  EXPECT_TRUE(app.Song().TimeMode());
  // The stored path "Takes" is relative and is resolved against the program folder.
  EXPECT_EQ(app.Pool().Folder(), home / "Takes");
  // Effect1 to Effect3 of the record inserts belong to buses 3 to 5, and ID 0 means no effect.
  EXPECT_EQ(app.Effects().Bus(3), nullptr);
  ASSERT_NE(app.Effects().Bus(4), nullptr);  // a real delay, with its stored settings bounded
  EXPECT_EQ(app.Effects().Bus(4)->TypeNumber(), 1);
  EXPECT_EQ(app.Effects().Bus(4)->Mix(), 20);
  EXPECT_EQ(app.Effects().Bus(5), nullptr);  // no effect has type 99

  app.Song().SetFollowCursor(true);
  app.Pool().ChangeFolder("Missing", false);  // falls back to the program folder
  ASSERT_EQ(app.Shutdown(), kPreferencesDone);
  const XmlDocNode top = XmlOpenFile(home / "PREFS.XML", u"xml");
  EXPECT_EQ(XmlGetInt(top.Child(u"Settings"), "FollowCursor", -1), 1);
  EXPECT_EQ(XmlGetInt(top.Child(u"Settings"), "BeatsBarMode", -1), 1);
  EXPECT_EQ(XmlGetText(top.Child(u"AudioPool"), "Path"), home.path() + "/");
  const XmlDocNode delay = top.Child(u"RecInsertEffects").Child(u"Effect2");
  EXPECT_EQ(XmlGetInt(delay, "ID", -1), 1);
  // The stored delay of 5000 was limited to 1000 on loading, and the limited value is what gets
  // saved.
  EXPECT_EQ(XmlGetInt(delay, "Delay", -1), 1000);
  // The unknown type 99 left its bus empty, so it is saved as ID 0.
  EXPECT_EQ(XmlGetInt(top.Child(u"RecInsertEffects").Child(u"Effect3"), "ID", -1), 0);
  // The file above still has the delay, so shutdown has to store the effects before it removes
  // them.
  EXPECT_EQ(app.Effects().Bus(4), nullptr);  // shutdown removes every effect
}

namespace {

// Starts the program with its own program and data folders; returns its process id.
pid_t StartProgram(const TempFolder& home, const std::vector<std::string>& args) {
  // The leading :: reaches the shared helper. Inside this function the plain name would find only
  // this overload, which hides the global one.
  return ::StartProgram(
      VANTREL_EXECUTABLE, args,
      {"VANTREL_HOME=" + home.path(), "XDG_DATA_HOME=" + home / "xdg", "HOME=" + home.path(),
       "PATH=/usr/bin:/bin", "VANTREL_DISPLAY=headless", "VANTREL_AUDIO=null"});
}

// Polls (bounded) until the program has created its pool folder, which it does after blocking the signals.
bool WaitUntilStarted(const TempFolder& home) {
  for (int i = 0; i < 500 && !IsFolder(home / "Data"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Looks once more, so that a wait that ran out, after about 10 seconds, returns false and the
  // caller's assertion stops the test.
  return IsFolder(home / "Data");
}

}  // namespace

TEST(VantrelProgram, RunsUntilSignalledAndSavesPreferences) {
  for (int signal : {SIGINT, SIGTERM}) {
    // A new home for each signal, or the PREFS.XML of the first pass would break the check that
    // none exists before shutdown.
    TempFolder home;
    // The project does not exist; the program must carry on without it and still exit with 0.
    const pid_t pid = StartProgram(home, {home / "song.vtproj"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilStarted(home));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(PathExists(home / "PREFS.XML"));  // written at shutdown, not before
    kill(pid, signal);
    EXPECT_EQ(WaitForExit(pid), 0);

    // Default preferences plus the pool folder are all that an untouched run should save, so the
    // two files are compared byte for byte.
    Preferences expected;
    expected.poolFolder = home / "Data";
    ASSERT_EQ(SavePreferences(expected, home / "expected.xml"), kPreferencesDone);
    EXPECT_EQ(ReadBytes(home / "PREFS.XML"), ReadBytes(home / "expected.xml"));
    EXPECT_TRUE(PathExists(home / "xdg/applications/vantrel.desktop"));
    EXPECT_TRUE(PathExists(home / "xdg/mime/packages/vantrel.xml"));
  }
}

TEST(VantrelProgram, PreferencesThatCannotBeSavedFailTheExit) {
  TempFolder home;
  MakeFolder(home / "PREFS.XML");  // renaming the written file over it fails
  const pid_t pid = StartProgram(home, {});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntilStarted(home));
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitForExit(pid), 1);
}

TEST(VantrelProgram, SecondStartLeavesTheFirstRunning) {
  TempFolder home;
  const pid_t first = StartProgram(home, {});
  ASSERT_TRUE(WaitUntilStarted(home));
  // Uses the same home as the first process and gets no signal, so it has to end by itself, with
  // status 0.
  EXPECT_EQ(WaitForExit(StartProgram(home, {})), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // With WNOHANG, waitpid returns 0 while the child runs and the child's id once it has ended.
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0);  // still running
  kill(first, SIGTERM);
  EXPECT_EQ(WaitForExit(first), 0);
  EXPECT_TRUE(PathExists(home / "PREFS.XML"));
}

TEST(VantrelProgram, RefusesExtraArguments) {
  TempFolder home;
  // Too many arguments give status 2, while the two information options give 0. None of these runs
  // gets as far as saving preferences.
  EXPECT_EQ(WaitForExit(StartProgram(home, {"a", "b"})), 2);
  EXPECT_EQ(WaitForExit(StartProgram(home, {"--help"})), 0);
  EXPECT_EQ(WaitForExit(StartProgram(home, {"--version"})), 0);
  EXPECT_FALSE(PathExists(home / "PREFS.XML"));
}

TEST(VantrelProgram, WithoutADisplaySaysHowToRunAndFails) {
  // An unknown display is named, and the desktop is tried as without one.
  for (const std::string display : {"", "framebuffer"}) {
    TempFolder home;
    // XDG_RUNTIME_DIR points at the temporary home, so no desktop socket is found there, and no
    // display variable is passed on. Leak detection is off so that its report cannot alter the
    // exit status or the error text.
    const ProgramRun run =
        RunProgram(VANTREL_EXECUTABLE, {},
                   {"VANTREL_HOME=" + home.path(), "XDG_DATA_HOME=" + home / "xdg", "HOME=" + home.path(),
                    "XDG_RUNTIME_DIR=" + home.path(), "PATH=/usr/bin:/bin", "ASAN_OPTIONS=detect_leaks=0",
                    "VANTREL_DISPLAY=" + display});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no display to open a window on"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("VANTREL_DISPLAY=headless"), std::string::npos);
    const std::string warning =
        "VANTREL_DISPLAY=framebuffer is not a known display (sdl, headless); using sdl\n";
    // One check covers both passes: the warning must appear for "framebuffer" and must be absent
    // when the variable is empty.
    EXPECT_EQ(run.err.find(warning) != std::string::npos, !display.empty()) << run.err;
    EXPECT_FALSE(PathExists(home / "PREFS.XML"));
  }
}
