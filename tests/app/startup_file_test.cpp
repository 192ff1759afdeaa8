// The file named on vantrel's command line.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/startup.h"
#include "app/vantrel.h"
#include "foundation/op_result.h"
#include "foundation/xml_keys.h"
#include "project/bundle.h"
#include "project/project_file.h"
#include "tests/project/document_fixture.h"
#include "tests/support/child_process.h"

namespace {

// Puts a pool of two short clip files on disk and a source document that uses them. Tests save
// that document as a project or a bundle, or write unreadable files instead, and then have vantrel
// open the result.
class StartupFileTest : public DocumentTest {
 protected:
  StartupFileTest() {
    MakeFolder(pool);
    for (int32_t clip = 1; clip <= 2; ++clip) WriteClipFiles(pool, clip, 441 * clip);
    source.pool.ChangeFolder(pool, false);
    // Each part as long as its clip, so that loading finds nothing missing.
    const auto ticks = [this](int32_t samples) {
      return static_cast<uint32_t>(source.song.SamplesToTicks(samples));
    };
    // The third value of a part is its clip, so the lengths match the files written above: 441
    // samples for clip 1 and 882 for clip 2. Clip 1 is used twice, and one part starts before tick
    // 0, at -240.
    source.arrangement.ReplaceParts(
        {{3, 1, 1, 960, ticks(441)}, {0, 0, 2, 0, ticks(882)}, {11, 0, 1, -240, ticks(441)}});
    source.arrangement.Colours().Set(3, 9);
    source.arrangement.Controllers().Set(2, 3, 480, 12);
  }

  // The headless display and the null audio let the program run without a screen or a sound
  // device, and the home variables keep its files in the test's own folder.
  std::vector<std::string> Environment() const {
    return {"VANTREL_HOME=" + home.path(), "XDG_DATA_HOME=" + home / "xdg",
            "HOME=" + home.path(),         "TMPDIR=" + home.path(),
            "PATH=/usr/bin:/bin",          "VANTREL_DISPLAY=headless",
            "VANTREL_AUDIO=null"};
  }

  // Runs vantrel on the file and ends it as a desktop session would. The program makes its pool folder
  // once it holds termination signals back, and it only acts on them from its main loop, which starts
  // after the file is loaded.
  ProgramRun RunVantrelOn(const std::string& file) {
    // The folder's appearance is the sign that the program has started. One left by an earlier run
    // in the same test would end the wait at once.
    std::filesystem::remove_all(home / "Data");
    ProgramRun run;
    const pid_t pid = StartProgram(VANTREL_EXECUTABLE, {file}, Environment(), "", home / "vantrel.err");
    // Gives up after 500 waits of 20 ms, about 10 seconds. The signal is sent even then, so a
    // start that hangs does not block the test here.
    for (int i = 0; i < 500 && !PathExists(home / "Data"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGTERM);
    // The error file is read only after the exit, when nothing more can be written to it.
    run.status = WaitForExit(pid);
    run.err = ReadBytes(home / "vantrel.err");
    return run;
  }

  // Kept apart from Data, which each run deletes, so the source clips survive repeated runs.
  std::string pool = home / "Pool";
  Document source;
};

TEST_F(StartupFileTest, ProjectWrittenByConvertOpensWithTheSameArrangement) {
  ASSERT_EQ(SaveBundle(source, home / "song.vtbundle", prompts), kOpSuccess);
  const ProgramRun convert = RunProgram(
      VANTREL_CLI_EXECUTABLE,
      {"convert", home / "song.vtbundle", home / "song.vtproj", "--pool", home / "Unpacked"}, Environment());
  ASSERT_EQ(convert.status, 0) << convert.err;

  // Loading inside the test process gives access to the arrangement, which the separate program
  // run below cannot show.
  Vantrel app(BufferSettings{});
  app.Init();
  EXPECT_EQ(OpenStartupFile(app, home / "song.vtproj"), kOpSuccess);
  ExpectSameArrangement(source.arrangement, app.Doc().arrangement);
  EXPECT_EQ(app.Doc().arrangement.Controllers().Count(), 1);
  EXPECT_EQ(app.Pool().Folder(), home / "Unpacked");
  EXPECT_EQ(app.ProjectPath(), home / "song.vtproj");

  // The program itself: it ends with the project's pool as its pool folder, which it keeps in PREFS.XML.
  const ProgramRun run = RunVantrelOn(home / "song.vtproj");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.empty()) << run.err;
  EXPECT_EQ(XmlGetText(XmlOpenFile(home / "PREFS.XML", u"xml").Child(u"AudioPool"), "Path"),
            home / "Unpacked");
}

TEST_F(StartupFileTest, BundleOnTheCommandLineUnpacksIntoThePoolFolder) {
  ASSERT_EQ(SaveBundle(source, home / "song.vtbundle", prompts), kOpSuccess);
  const ProgramRun run = RunVantrelOn(home / "song.vtbundle");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.empty()) << run.err;
  // The clips keep their numbers and their bytes when unpacked into Data, the folder the program
  // made for itself.
  for (int32_t clip = 1; clip <= 2; ++clip)
    EXPECT_EQ(ReadBytes(PoolFilePath(home / "Data", PoolFileKind::kSamples, clip)),
              ReadBytes(PoolFilePath(pool, PoolFileKind::kSamples, clip)));
}

TEST_F(StartupFileTest, FilesThatCannotBeLoadedAreReportedAndStartUpGoesOn) {
  WriteBytes(home / "broken.vtproj", "not a project");
  WriteBytes(home / "future.vtbundle", "\x02");
  struct Case {
    const char* file;
    const char* report;
  } cases[] = {
      {"broken.vtproj", "Load Project: XML Parse Error\n"},
      {"missing.vtproj", "Load Project: Open/Create File Error\n"},
      {"future.vtbundle", "Load Bundle: Incompatible File Version\n"},
  };
  // The runs share one home, so PREFS.XML carries over from case to case. A failed load must leave
  // Data as the pool folder each time and still end with status 0.
  for (const Case& c : cases) {
    const ProgramRun run = RunVantrelOn(home / c.file);
    EXPECT_EQ(run.status, 0) << c.file;
    EXPECT_EQ(run.err, c.report);
    EXPECT_EQ(XmlGetText(XmlOpenFile(home / "PREFS.XML", u"xml").Child(u"AudioPool"), "Path"), home / "Data");
  }
}

TEST_F(StartupFileTest, MissingClipsAreReportedAndAnsweredNo) {
  // The project is saved with a pool folder that holds none of its clips.
  source.pool.ChangeFolder(home / "Gone", true);
  ASSERT_EQ(SaveProject(source, home / "song.vtproj"), kOpSuccess);
  const ProgramRun run = RunVantrelOn(home / "song.vtproj");
  EXPECT_EQ(run.status, 0);
  // The 3 counts the parts that refer to a clip: the document has three parts but only two
  // different clips.
  EXPECT_NE(run.err.find("Clips Missing: This project references 3 clip(s)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("[No]"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(StartupFileTest, ARecordingTheLastRunLeftUnfinishedIsRepairedAndReported) {
  ASSERT_EQ(SaveProject(source, home / "song.vtproj"), kOpSuccess);
  // The take a killed recorder left: samples after a checkpoint, and more that reached the disk since.
  {
    // No part uses clip 3, so the program can only find it by looking through the pool folder, not
    // through the arrangement.
    FileHandle take = OpenSampleFile(PoolFilePath(pool, PoolFileKind::kSamples, 3), "wb", 0);
    ASSERT_TRUE(take);
    const std::vector<int16_t> samples(3000, 1234);
    ASSERT_EQ(WriteClipSamples(take.get(), samples.data(), 2000), 2000u);
    ASSERT_TRUE(CheckpointSampleFile(take.get()));
    ASSERT_EQ(WriteClipSamples(take.get(), samples.data(), 1000), 1000u);
    ASSERT_TRUE(CloseFile(std::move(take)));
  }
  const ProgramRun run = RunVantrelOn(home / "song.vtproj");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("Recovered Clips"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("clip(s) 003."), std::string::npos) << run.err;
  const std::string bytes = ReadBytes(PoolFilePath(pool, PoolFileKind::kSamples, 3));
  // A header of 44 bytes and all 3000 samples of 2 bytes each. Stopping at the checkpoint would
  // have kept only 2000 samples, or 4000 bytes.
  EXPECT_EQ(bytes.size(), 44u + 6000);
  // Bytes 40 and 41 are the low half of the WAV data size, lowest byte first: 6000 is 0x1770,
  // stored as 0x70, 0x17.
  EXPECT_EQ(static_cast<uint8_t>(bytes[40]) | static_cast<uint8_t>(bytes[41]) << 8, 6000);
  // The test wrote no thumbnail for this clip, so the repair must have made it.
  EXPECT_TRUE(PathExists(PoolFilePath(pool, PoolFileKind::kThumbnail, 3)));
  // Told once: the next start finds nothing to recover.
  EXPECT_EQ(RunVantrelOn(home / "song.vtproj").err.find("Recovered Clips"), std::string::npos);
}

}  // namespace
