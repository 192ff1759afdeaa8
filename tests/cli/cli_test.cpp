// vantrel-cli run as a user runs it, in a program folder and temporary folder of the test's own.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>
#include <thread>

#include "foundation/op_result.h"
#include "foundation/preferences.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "project/bundle.h"
#include "project/project_file.h"
#include "tests/project/document_fixture.h"
#include "tests/support/child_process.h"

namespace {

// The ASSERT checks leave this helper alone, not the test that called it: after a failure the test
// goes on with the failure recorded. The file handle is moved into FinishSampleFile, so it must
// not be used after that.
void WriteClip(const std::string& folder, int32_t clip, const std::vector<int16_t>& samples) {
  FileHandle file = OpenSampleFile(PoolFilePath(folder, PoolFileKind::kSamples, clip), "wb", 0);
  ASSERT_TRUE(file);
  ASSERT_EQ(WriteClipSamples(file.get(), samples.data(), samples.size()), samples.size());
  ASSERT_EQ(FinishSampleFile(std::move(file)), 0);
}

std::vector<int16_t> ReadClip(const std::string& folder, int32_t clip) {
  const std::string bytes = ReadBytes(PoolFilePath(folder, PoolFileKind::kSamples, clip));
  // The samples follow a 44-byte header, two bytes each: a file of 88244 bytes gives 44100
  // samples. A file shorter than the header gives an empty vector instead of a wrapped-around
  // size.
  std::vector<int16_t> samples(bytes.size() < 44 ? 0 : (bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

// Polls (bounded) until the folder holds a file whose name matches `pattern`.
bool WaitForFileLike(const std::string& folder, const std::string& pattern) {
  // With a sleep of at least 1 ms per round, the search goes on for 20 seconds or more before it
  // gives up.
  for (int i = 0; i < 20000; ++i) {
    if (!ListFolder(folder, pattern).empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Gives each test a pool of three clips and runs the real executable as a child process whose
// environment points into the test's own folders. Tests prepare files through the library's own
// classes, run the command, then judge it by exit status, both output streams and what is left on
// disk.
class CliTest : public DocumentTest {
 protected:
  CliTest() {
    MakeFolder(home / "tmp");
    MakeFolder(pool);
    // Clip n gets a length of 441 * n, so the three clips differ in size and a mix-up between them
    // shows.
    for (int32_t clip = 1; clip <= 3; ++clip) WriteClipFiles(pool, clip, 441 * clip);
  }

  // The division binds tighter than the addition, so the path under home is joined first and the
  // variable's name is put in front of it. The audio argument picks the driver; the default,
  // "null", is silent and returns no input.
  std::vector<std::string> Environment(const std::string& audio = "null") const {
    return {"VANTREL_HOME=" + home.path(), "HOME=" + home.path(), "TMPDIR=" + home / "tmp",
            "PATH=/usr/bin:/bin", "VANTREL_AUDIO=" + audio};
  }

  // Waits for the command to end and hands back its exit status and both output streams. Tests
  // that must act while it is running use StartProgram instead.
  ProgramRun Cli(const std::vector<std::string>& args, const std::string& audio = "null") {
    return RunProgram(VANTREL_CLI_EXECUTABLE, args, Environment(audio));
  }

  // A project of two effects, two markers, parts of clips 1..3 and one of a clip the pool lacks.
  void MakeProject(Document& doc) {
    // AddPart takes track, clip, start and length, with tracks counted from 0 and 480 ticks to a
    // beat. Clip 7 is the one the fixture does not create; its part ends at tick 10, so it adds a
    // missing clip without changing the song's length.
    doc.pool.ChangeFolder(pool, false);
    doc.song.SetTempo(90);
    doc.about.title = "Demo";
    doc.arrangement.AddPart(0, 1, 0, 480);
    doc.arrangement.AddPart(1, 2, 960, 480);
    doc.arrangement.AddPart(2, 3, 1920, 1440);  // ends at 3360 ticks: 4.667 s at 90 bpm
    doc.arrangement.AddPart(3, 7, 0, 10);
    // At 90 bpm a beat lasts 0.667 s, so tick 480 is one beat, or 0.667 s, and tick 1440 is three
    // beats, or 2 s. The info test expects exactly these times.
    doc.markers.Insert(480);
    doc.markers.Insert(1440);
    doc.effects.ReplaceEffect(BusSlot{0}, 3);
    doc.effects.ReplaceEffect(TrackInsertSlot{1, 2}, 1);
    doc.effects.ReplaceEffect(BusSlot{1}, 12);  // offered in no list, yet it has a name
    doc.arrangement.Controllers().Set(1, 0, 120, 40);
  }

  // Members are initialised before the constructor's body runs, so the body can already create
  // this folder although the field is declared last.
  std::string pool = home / "Pool";
};

TEST_F(CliTest, HelpAndUsage) {
  const ProgramRun help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("info"), std::string::npos);
  EXPECT_NE(help.out.find("convert"), std::string::npos);
  // Every exit status, each on a line of its own.
  for (const char* line :
       {"\n    0  success\n", "\n    3  File Write Error!\n", "\n    8  Invalid File format!\n",
        "\n   14  Stop the recording first!\n", "\n   20  calibrate: no click came back\n",
        "\n   21  record: the recording stopped before any sample was kept\n",
        "\n   64  unusable arguments\n"})
    EXPECT_NE(help.out.find(line), std::string::npos) << line << help.out;
  // The spaces around the number match the layout of the status list, so an 11 elsewhere in the
  // help text does not count.
  EXPECT_EQ(help.out.find("  11  "), std::string::npos);  // no result has code 11
  const ProgramRun version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("vantrel-cli [0-9]+\\.[0-9]+\n"))) << version.out;
  for (const char* command :
       {"info", "convert", "play", "record", "calibrate", "speedtest", "stretch", "render", "import"}) {
    const ProgramRun run = Cli({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    // A search from the back that may start no later than position 0 can match only at the very
    // beginning, so this is a "starts with" check. Other tests here use the same idiom.
    EXPECT_EQ(run.out.rfind(std::string("usage: vantrel-cli ") + command, 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Exit status: 0 on success"), std::string::npos) << run.out;
  }
  EXPECT_NE(Cli({"calibrate", "--help"}).out.find("exit status is 20"), std::string::npos);
  EXPECT_NE(Cli({"record", "--help"}).out.find("exits with 21"), std::string::npos);
  // The test creates none of the files named here. Getting 64 instead of an open error therefore
  // shows that the arguments are judged before a file is touched.
  struct Case {
    std::vector<std::string> args;
  } unusable[] = {{{}},
                  {{"frobnicate"}},
                  {{"info"}},
                  {{"info", "a.txt"}},
                  {{"convert", "a.vtproj"}},
                  {{"convert", "a.vtbundle", "b.vtproj"}},  // a bundle needs --pool
                  {{"convert", "a.vtproj", "b.wav"}},
                  {{"convert", "a.vtproj", "b.vtproj", "--pool"}},
                  {{"convert", "a.vtproj", "b.vtproj", "--frob"}},
                  {{"play"}},
                  {{"play", "a.wav"}},
                  {{"play", "a.vtproj", "--from", "x"}},
                  {{"play", "a.vtproj", "--from", "-1"}},
                  {{"play", "a.vtproj", "b.vtproj"}},
                  {{"record", "a.vtproj", "--seconds", "1"}},
                  {{"record", "a.vtproj", "--track", "13", "--seconds", "1"}},
                  {{"record", "a.vtproj", "--track", "1", "--seconds", "0"}},
                  {{"record", "a.vtbundle", "--track", "1", "--seconds", "1"}},
                  {{"calibrate", "now"}},
                  {{"speedtest", "--pool"}},
                  {{"speedtest", "now"}}};
  // Besides the status, something must appear on the error stream, so that the user is told why
  // nothing ran.
  for (const Case& c : unusable) {
    const ProgramRun run = Cli(c.args);
    EXPECT_EQ(run.status, 64) << ::testing::PrintToString(c.args);
    EXPECT_FALSE(run.err.empty());
  }
}

TEST_F(CliTest, InfoDescribesProjectsAndBundles) {
  Document doc;
  MakeProject(doc);
  // The same document is saved in both formats, so one list of expected lines serves for both
  // files.
  ASSERT_EQ(SaveProject(doc, home / "demo.vtproj"), kOpSuccess);
  ASSERT_EQ(SaveBundle(doc, home / "demo.vtbundle", prompts), kOpSuccess);

  for (const char* file : {"demo.vtproj", "demo.vtbundle"}) {
    const ProgramRun run = Cli({"info", home / file});
    ASSERT_EQ(run.status, 0) << run.err;
    // The length comes from the latest part end: 3360 ticks are 7 beats, and 7 * 60 / 90 is 4.667
    // s. Buses, tracks and inserts are printed counting from 1, so TrackInsertSlot{1, 2} appears
    // as track 2 insert 3.
    for (const char* line :
         {"Title: Demo\n", "Tempo: 90 bpm\n", "Beats per bar: 4\n", "Parts: 4\n",
          "Clips: 4 used, 1 missing (7)\n", "Length: 0:04.667\n", "Markers: 2 at 0:00.667, 0:02.000\n",
          "  aux bus 1: Digital Reverb\n", "  aux bus 2: Compressor\n",
          "  track 2 insert 3 (off): Digital Delay\n", "Controller events: 1\n"})
      EXPECT_NE(run.out.find(line), std::string::npos) << file << " lacks " << line << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
  }
  EXPECT_NE(Cli({"info", home / "demo.vtproj"}).out.find("Pool: " + pool + "\n"), std::string::npos);
  EXPECT_TRUE(ListFolder(home / "tmp", "*").empty());  // the bundle's scratch folder is gone
}

TEST_F(CliTest, FailuresPrintTheResultMessageAndExitWithItsCode) {
  // Three kinds of damage: text that is no XML, a bundle whose first byte is refused as an unknown
  // version, and one that gets past that check but ends after its second byte.
  WriteBytes(home / "noise.vtproj", "not xml");
  WriteBytes(home / "future.vtbundle", "\x02");
  WriteBytes(home / "cut.vtbundle", "\x01\x05");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"info", home / "missing.vtproj"}, kOpOpenError, "Open/Create File Error"},
      {{"info", home / "noise.vtproj"}, kOpXmlParseError, "XML Parse Error"},
      {{"info", home / "future.vtbundle"}, kOpIncompatibleVersion, "Incompatible File Version"},
      {{"convert", home / "cut.vtbundle", home / "out.vtproj", "--pool", home / "P"},
       kOpReadError,
       "File Read Error!"},
      {{"convert", home / "noise.vtproj", home / "out.vtbundle"}, kOpXmlParseError, "XML Parse Error"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // A conversion that fails while reading its source must not leave a target behind, not even an
  // empty one.
  EXPECT_FALSE(PathExists(home / "out.vtproj"));
  EXPECT_FALSE(PathExists(home / "out.vtbundle"));
}

TEST_F(CliTest, ConvertsAProjectToABundleAndBack) {
  Document doc;
  MakeProject(doc);
  ASSERT_EQ(SaveProject(doc, home / "demo.vtproj"), kOpSuccess);

  const ProgramRun pack = Cli({"convert", home / "demo.vtproj", home / "demo.vtbundle"});
  ASSERT_EQ(pack.status, 0) << pack.err;
  // A clip missing from the pool does not stop the packing: the status is 0 and the gap is
  // reported on the error stream.
  EXPECT_NE(pack.err.find("clip 7 is not in " + pool), std::string::npos) << pack.err;

  MakeFolder(home / "copy");
  // Only the parent folder was made beforehand, so the command has to create the clips folder
  // itself.
  const ProgramRun unpacked =
      Cli({"convert", home / "demo.vtbundle", home / "copy/again.vtproj", "--pool", home / "copy/clips"});
  ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  for (int32_t clip = 1; clip <= 3; ++clip)
    EXPECT_EQ(ReadBytes(PoolFilePath(home / "copy/clips", PoolFileKind::kSamples, clip)),
              ReadBytes(PoolFilePath(pool, PoolFileKind::kSamples, clip)));
  EXPECT_TRUE(PathExists(home / "copy/again.vtproj.vtctrl"));

  Document again;
  // The song still has its part of clip 7, which was not there to be packed, so the check for
  // missing clips is switched off for this load.
  ASSERT_EQ(LoadProject(again, home / "copy/again.vtproj", {.checkMissingClips = false}, prompts),
            kOpSuccess);
  EXPECT_EQ(again.pool.Folder(), home / "copy/clips");
  // The pool folder is the one difference the round trip is meant to cause. Pointing the source
  // document at the new folder lets the comparison cover everything else.
  doc.pool.ChangeFolder(home / "copy/clips", false);
  ExpectSameDocument(doc, again);

  // A project keeps its own pool unless --pool names another, which is created when missing.
  ASSERT_EQ(
      Cli({"convert", home / "demo.vtproj", home / "moved.vtproj", "--pool", home / "Elsewhere"}).status, 0);
  EXPECT_TRUE(IsFolder(home / "Elsewhere"));
  // Reads the path straight from the saved XML, so the check is on what was written and not on
  // what loading makes of it.
  EXPECT_EQ(
      XmlGetText(
          XmlOpenFile(home / "moved.vtproj", u"xml").Child(u"Project").Child(u"Score").Child(u"AudioPool"),
          "Path"),
      home / "Elsewhere");
}

TEST_F(CliTest, BundlesAreNotUnpackedOverAnotherSongsClips) {
  Document doc;
  MakeProject(doc);
  const std::string bundle = home / "demo.vtbundle";
  ASSERT_EQ(SaveBundle(doc, bundle, prompts), kOpSuccess);
  const std::string other = home / "Other";
  MakeFolder(other);
  // Clip 2 of the bundle was made with length 882 and this one with 100, so the same number stands
  // for two different clips.
  WriteClipFiles(other, 2, 100);
  // Takes the names and the bytes of everything in the folder, so an added, removed or altered
  // file makes the later comparison fail.
  const auto contents = [&other] {
    std::vector<std::pair<std::string, std::string>> files;
    for (const FolderEntry& entry : ListFolder(other, "*"))
      files.emplace_back(entry.name, ReadBytes(JoinPath(other, entry.name)));
    return files;
  };
  const auto before = contents();
  // Each of these three commands has to unpack the bundle into the folder before it can do its
  // work, so each must meet the conflict.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"convert", bundle, home / "out.vtproj", "--pool", other},
                                             {"render", bundle, home / "out.wav", "--pool", other},
                                             {"play", bundle, "--pool", other}}) {
    const ProgramRun run = Cli(args);
    EXPECT_NE(run.status, 0) << args[0];
    // Status 64 would mean that the arguments were rejected, and the run would then say nothing
    // about how the clip conflict is handled.
    EXPECT_NE(run.status, 64) << args[0];
    EXPECT_NE(run.err.find("Replace clips?"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(other + " already holds a different clip 2 (S00002.WAV)"), std::string::npos)
        << run.err;
    EXPECT_EQ(contents(), before) << args[0];
    EXPECT_NE(Cli({args[0], "--help"}).out.find("--pool should name an empty or new folder"),
              std::string::npos)
        << args[0];
  }
  EXPECT_FALSE(PathExists(home / "out.vtproj"));
  EXPECT_FALSE(PathExists(home / "out.wav"));

  // A new folder, then the same folder again, which now holds the bundle's own clips: nothing to ask.
  for (int round = 0; round < 2; ++round) {
    const ProgramRun run = Cli({"convert", bundle, home / "out.vtproj", "--pool", home / "Fresh"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Replace clips?"), std::string::npos) << run.err;
  }
}

TEST_F(CliTest, PlaysFromABarToTheEndOfTheLastPart) {
  Document doc;
  MakeProject(doc);
  ASSERT_EQ(SaveProject(doc, home / "demo.vtproj"), kOpSuccess);
  ASSERT_EQ(SaveBundle(doc, home / "demo.vtbundle", prompts), kOpSuccess);

  // Bar 1 starts at tick 1920; the last part ends at 3360, two seconds later at 90 bpm. The readout is
  // what is heard, the start-up latency (371 ms) behind what is played: two seconds in, 1.6 s are heard
  // (beat 2 of the bar and a fraction).
  for (const char* file : {"demo.vtproj", "demo.vtbundle"}) {
    const ProgramRun run = Cli({"play", home / file, "--from", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("1:0:000\n", 0), 0u) << run.out;
    // Two seconds less 371 ms leave 1629 ms, and at 667 ms a beat that is 2.4 beats, hence beat 2,
    // counted from 0. The leading line break makes sure that a readout starts there.
    EXPECT_NE(run.out.find("\n1:2:"), std::string::npos) << run.out;
    // The stretch from tick 1920 to 3360 is 3 beats, which take 2 s at 90 bpm. The decimals are
    // left open.
    EXPECT_NE(run.err.find("rendered 2."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ms of CPU per second of audio"), std::string::npos);
  }
  EXPECT_TRUE(ListFolder(home / "tmp", "*").empty());  // the bundle's clips went into a removed folder

  // Through the desktop's sound library, loaded by the command (here with its silent device).
  std::vector<std::string> sdl = Environment("sdl");
  // This variable is read by SDL itself: its dummy driver takes the sound without needing any
  // hardware.
  sdl.push_back("SDL_AUDIODRIVER=dummy");
  const ProgramRun desktop =
      RunProgram(VANTREL_CLI_EXECUTABLE, {"play", home / "demo.vtproj", "--from", "1"}, sdl);
  EXPECT_EQ(desktop.status, 0) << desktop.err;
  EXPECT_EQ(desktop.err.find("No sound device opens"), std::string::npos) << desktop.err;
  EXPECT_NE(desktop.err.find("rendered 2."), std::string::npos) << desktop.err;

  // Bar 2 begins at tick 3840, past the last part's end at 3360. Having nothing to play is
  // reported but still counts as success.
  const ProgramRun late = Cli({"play", home / "demo.vtproj", "--from", "2"});
  EXPECT_EQ(late.status, 0);
  EXPECT_NE(late.err.find("nothing to play after bar 2"), std::string::npos) << late.err;
  const ProgramRun missing = Cli({"play", home / "missing.vtproj"});
  EXPECT_NE(missing.status, 0);
  // A file that cannot be opened must be told apart from unusable arguments.
  EXPECT_NE(missing.status, 64);
  EXPECT_NE(missing.err.find("missing.vtproj"), std::string::npos);
}

// Calibration through a loopback of 2000 frames (plus the default output ring of 32 x 512 frames) stores
// the latency in the preferences; a recording then lands in a new clip on the chosen track and the project
// is saved with it.
TEST_F(CliTest, CalibratesThenRecordsIntoTheProject) {
  // A measurement that cannot be stored is not announced as done.
  MakeFolder(home / "PREFS.XML");
  // A folder stands where the preferences file belongs, so the measurement can be made but not
  // stored. The normal output must then stay empty, since a caller would read a result there as a
  // calibration that took effect.
  const ProgramRun unsaved = Cli({"calibrate"}, "loopback:2000");
  EXPECT_EQ(unsaved.status, kOpWriteError);
  EXPECT_EQ(unsaved.out, "");
  EXPECT_NE(unsaved.err.find("PREFS.XML: File Write Error!"), std::string::npos) << unsaved.err;
  // Clears the way for the next run; the call removes an empty folder as well as a file.
  std::filesystem::remove(home / "PREFS.XML");

  const ProgramRun calibrate = Cli({"calibrate"}, "loopback:2000");
  ASSERT_EQ(calibrate.status, 0) << calibrate.err;
  EXPECT_EQ(calibrate.out.rfind(
                "Calibration Complete\nThe audio latency for this device has been calculated as ", 0),
            0u)
      << calibrate.out;
  Preferences prefs;
  ASSERT_EQ(LoadPreferences(prefs, home / "PREFS.XML"), kPreferencesDone);
  EXPECT_EQ(prefs.app.calibrated, 1);
  // The expected round trip is 2000 + 32 * 512 = 18384 frames, and the result may be off by one
  // device buffer of 512 either way.
  EXPECT_LE(std::abs(prefs.app.latency - (2000 + 32 * 512)), 512);
  EXPECT_EQ(prefs.poolFolder, home / "Data");

  Document doc;
  MakeProject(doc);
  ASSERT_EQ(SaveProject(doc, home / "demo.vtproj"), kOpSuccess);
  // Tracks are counted from 1 on the command line and from 0 in the document, so track 5 is looked
  // up as 4 below.
  const ProgramRun record = Cli({"record", home / "demo.vtproj", "--track", "5", "--seconds", "1"});
  ASSERT_EQ(record.status, 0) << record.err;
  ASSERT_EQ(record.out.rfind("Recorded clip ", 0), 0u) << record.out;
  // "Recorded clip " is 14 characters long, and the conversion stops at the first character that
  // is not a digit. The prefix check just before must stay fatal, because stoi throws when it
  // finds no number.
  const int32_t clip = std::stoi(record.out.substr(14));
  EXPECT_NE(record.out.find(": 1.0"), std::string::npos) << record.out;
  Document saved;
  ASSERT_EQ(LoadProject(saved, home / "demo.vtproj", {.checkMissingClips = false}, prompts), kOpSuccess);
  const int32_t part = saved.arrangement.FindPartOfClip(clip);
  // Must be fatal: a negative result means that no part uses the clip, and the next lines use it
  // as an index.
  ASSERT_GE(part, 0);
  EXPECT_EQ(saved.arrangement.Part(part).track, 4);
  EXPECT_EQ(saved.arrangement.Part(part).start, 0);
  EXPECT_GE(ClipSampleCount(pool, clip), 44100);

  const ProgramRun failed = Cli({"calibrate"});  // nothing comes back through the silent driver
  EXPECT_EQ(failed.status, 20);
  EXPECT_EQ(failed.out.rfind("Calibration Failed!\n", 0), 0u) << failed.out;
  // A failed calibration is stored too: it clears the calibrated flag but leaves the measured
  // latency as it was.
  ASSERT_EQ(LoadPreferences(prefs, home / "PREFS.XML"), kPreferencesDone);
  EXPECT_EQ(prefs.app.calibrated, 0);
  EXPECT_LE(std::abs(prefs.app.latency - (2000 + 32 * 512)), 512);  // kept

  // Too short to keep a sample: no part, no clip, and a status of its own.
  const ProgramRun empty = Cli({"record", home / "demo.vtproj", "--track", "6", "--seconds", "0.00001"});
  EXPECT_EQ(empty.status, 21) << empty.err;
  EXPECT_NE(empty.err.find("nothing was recorded"), std::string::npos) << empty.err;
}

// Before any calibration the latency is the built-in output ring, which is the round trip of the loopback
// driver without a delay of its own: a click played at half a second is recorded at half a second.
TEST_F(CliTest, RecordsInTimeBeforeAnyCalibration) {
  // One second of silence with a burst of 64 loud samples in the middle, at 22050. Its first
  // sample marks a moment that can be found again in the recording.
  std::vector<int16_t> click(44100, 0);
  std::fill(click.begin() + 22050, click.begin() + 22050 + 64, 30000);
  WriteClip(pool, 9, click);
  Document doc;
  doc.pool.ChangeFolder(pool, false);
  doc.arrangement.AddPart(0, 9, 0, 960);  // a second at 120 bpm
  ASSERT_EQ(SaveProject(doc, home / "click.vtproj"), kOpSuccess);

  const ProgramRun run = Cli({"record", home / "click.vtproj", "--track", "2", "--seconds", "1"}, "loopback");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.out.rfind("Recorded clip ", 0), 0u) << run.out;
  const std::vector<int16_t> recorded = ReadClip(pool, std::stoi(run.out.substr(14)));
  // The limit of 1000 lies far below the click's 30000, so the onset is found even if the mix
  // changes its level, while faint noise ahead of it is passed over.
  const auto heard =
      std::find_if(recorded.begin(), recorded.end(), [](int16_t s) { return std::abs(s) >= 1000; });
  // Without this stop, a recording lacking the click would have its end taken for the click's
  // position.
  ASSERT_NE(heard, recorded.end());
  EXPECT_NEAR(heard - recorded.begin(), 22050, 512);  // within one device buffer
}

TEST_F(CliTest, CalibrateRefusesWhileTheProgramRunsOnTheSameFolder) {
  // The lock belongs to this object, so it has to stay in scope until the command has returned.
  SingleInstance program;  // as vantrel holds it while it runs
  ASSERT_TRUE(program.Acquire(home.path()));
  const ProgramRun run = Cli({"calibrate"}, "loopback:2000");
  EXPECT_EQ(run.status, 22);
  EXPECT_NE(run.err.find("Audio Setup"), std::string::npos) << run.err;
  // The refusal must come before anything is written, or the running program and the command would
  // both be storing preferences in one folder.
  EXPECT_FALSE(PathExists(home / "PREFS.XML"));
}

TEST_F(CliTest, RecordingIntoAProjectWhosePoolFolderIsMissingIsRefused) {
  Document doc;
  MakeProject(doc);
  // This folder is never created, so the saved project names a pool that does not exist.
  doc.pool.ChangeFolder(home / "Gone", false);  // moved away since the project was made
  ASSERT_EQ(SaveProject(doc, home / "moved.vtproj"), kOpSuccess);
  const std::string before = ReadBytes(home / "moved.vtproj");

  const ProgramRun record = Cli({"record", home / "moved.vtproj", "--track", "1", "--seconds", "1"});
  EXPECT_EQ(record.status, kOpPoolFolderMissing);
  EXPECT_NE(record.err.find("cannot be found"), std::string::npos) << record.err;
  EXPECT_EQ(ReadBytes(home / "moved.vtproj"), before);  // still naming its own folder
  // The file stores two bytes per character, so the name is sought as 8 bytes with zeros in
  // between. The explicit length is needed: without it the search text would end at the first zero
  // and a lone G would match.
  EXPECT_NE(before.find("G\0o\0n\0e\0", 0, 8), std::string::npos);
  // No clip may land in the folder around the project in place of the missing pool.
  EXPECT_TRUE(ListFolder(home.path(), "S*.WAV").empty());
}

TEST_F(CliTest, TwoImportsIntoOnePoolLoseNoClipAndNoLabel) {
  // Each run imports twelve one-second files whose names become the labels.
  constexpr int32_t kFiles = 12;
  std::vector<std::string> runs[2];
  for (int32_t run = 0; run < 2; ++run) {
    runs[run] = {"import", home / "Shared"};
    for (int32_t i = 0; i < kFiles; ++i) {
      // Each file is filled with one byte value of its own, from 0 to 23, behind a 44-byte header.
      // Any sample byte then tells which file a clip came from.
      std::vector<uint8_t> wav(44 + 2 * 44100, static_cast<uint8_t>(run * kFiles + i));
      FillWaveHeader(wav.data(), 1, 2 * 44100);
      const std::string file = home / ("take" + std::to_string(run) + "_" + std::to_string(i) + ".wav");
      WriteBytes(file, std::string(wav.begin(), wav.end()));
      runs[run].push_back(file);
    }
  }
  const std::vector<std::string> environment = {"VANTREL_HOME=" + home.path(), "HOME=" + home.path(),
                                                "TMPDIR=" + home / "tmp", "PATH=/usr/bin:/bin"};
  // Both programs are started before either is waited for, so their work on the shared folder can
  // overlap. Waiting for the first one earlier would run them one after the other and test
  // nothing.
  const pid_t first =
      StartProgram(VANTREL_CLI_EXECUTABLE, runs[0], environment, home / "out0", home / "err0");
  const pid_t second =
      StartProgram(VANTREL_CLI_EXECUTABLE, runs[1], environment, home / "out1", home / "err1");
  ASSERT_EQ(WaitForExit(first), 0) << ReadBytes(home / "err0");
  ASSERT_EQ(WaitForExit(second), 0) << ReadBytes(home / "err1");

  // Every clip is its own file holding its own file's samples, and every label made it into dir.cache.
  std::vector<std::string> labels;
  // The 24 clips must be numbered 1 to 24 without a gap, but which run got which number is left
  // open, as that depends on timing.
  for (int32_t clip = 1; clip <= 2 * kFiles; ++clip) {
    const std::string samples = ReadBytes(PoolFilePath(home / "Shared", PoolFileKind::kSamples, clip));
    ASSERT_EQ(samples.size(), 44u + 2 * 44100) << clip;
    const std::string label = ReadBytes(PoolFilePath(home / "Shared", PoolFileKind::kLabel, clip)).substr(1);
    // In "take1_7.wav" the run is the character at index 4 and the file number starts at index 6.
    // That gives run 1, file 7, and so the sample byte 1 * 12 + 7 = 19.
    const int32_t run = label[4] - '0';
    const int32_t i = std::stoi(label.substr(6));
    // Offset 100 lies well past the 44-byte header, so this byte belongs to the samples.
    EXPECT_EQ(static_cast<uint8_t>(samples[100]), run * kFiles + i) << clip << " " << label;
    labels.push_back(label);
  }
  const std::string cache = ReadBytes(home / "Shared/dir.cache");
  // The cache holds one record of 34 bytes per clip, in clip order, with the name starting one
  // byte in. The name of clip 3 is thus at 34 * 2 + 1 = 69.
  for (int32_t clip = 1; clip <= 2 * kFiles; ++clip)
    EXPECT_EQ(cache.substr(34 * (clip - 1) + 1, labels[clip - 1].size()), labels[clip - 1]) << clip;
}

TEST_F(CliTest, SpeedTestRatesThePoolFolderAndLeavesNothing) {
  const ProgramRun run = Cli({"speedtest", "--pool", pool});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("The test results for the selected media are as follows:\n\nWrite Speed:  ", 0), 0u)
      << run.out;
  EXPECT_NE(run.out.find("\nRead Speed:  "), std::string::npos);
  EXPECT_NE(run.out.find("Path = " + pool), std::string::npos);
  // The speed test writes a file into the pool to time it, and that file must be gone afterwards.
  EXPECT_FALSE(PathExists(pool + "/TEST.TMP"));
  EXPECT_EQ(Cli({"speedtest", "--pool", home / "nowhere"}).status, kOpOpenError);

  // Without preferences: the program folder's Data folder, made when missing, as the program makes it.
  const ProgramRun standard = Cli({"speedtest"});
  ASSERT_EQ(standard.status, 0) << standard.err;
  EXPECT_NE(standard.out.find("Path = " + home / "Data" + "\n"), std::string::npos) << standard.out;
  EXPECT_TRUE(IsFolder(home / "Data"));
}

// Ctrl-C or SIGTERM in the middle of a stretch or a conversion ends it as a cancel does: the temporary
// file goes, the file it was to replace stays as it was.
TEST_F(CliTest, StretchAndConvertStopOnASignalAndLeaveNothingBehind) {
  // Noise does not compress, so every clip is copied whole; a minute of it takes a while to stretch.
  std::mt19937 random(3);
  std::vector<int16_t> noise(60 * 44100);
  // The conversion keeps the low 16 bits of each random number, and the fixed seed gives the same
  // noise on every run.
  for (int16_t& sample : noise) sample = static_cast<int16_t>(random());
  Document doc;
  doc.pool.ChangeFolder(pool, false);
  for (int32_t clip = 11; clip <= 18; ++clip) {
    // Each clip is 60 * 44100 * 2 bytes, about 5.3 MB, so the bundle has some 42 MB to write. That
    // leaves time for the signal to arrive before the work is done.
    WriteClip(pool, clip, noise);
    doc.arrangement.AddPart(clip - 11, clip, 0, 960);
  }
  ASSERT_EQ(SaveProject(doc, home / "big.vtproj"), kOpSuccess);
  // Gives the conversion an existing target, so the test can tell whether the cancelled run left
  // it alone.
  WriteBytes(home / "big.vtbundle", "the old bundle");

  struct Case {
    std::vector<std::string> args;
    std::string folder;   // where the temporary file appears
    std::string pattern;  // its name
    std::string kept;     // the file it was to replace
  } cases[] = {
      {{"stretch", pool, "11", "150"},
       pool,
       "S00011.WAV.tmp.*",
       PoolFilePath(pool, PoolFileKind::kSamples, 11)},
      {{"convert", home / "big.vtproj", home / "big.vtbundle"},
       home.path(),
       "big.vtbundle.tmp.*",
       home / "big.vtbundle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const std::string before = ReadBytes(c.kept);
    // The output streams go to a folder of their own, apart from the folders searched for
    // temporary files.
    const TempFolder streams;
    const pid_t pid =
        StartProgram(VANTREL_CLI_EXECUTABLE, c.args, Environment(), streams / "out", streams / "err");
    // Must be fatal: kill with 0 signals the caller's whole process group, and with -1 every
    // process it may signal.
    ASSERT_GT(pid, 0);
    // Once the temporary file exists, the command is in the middle of writing. A signal sent
    // without this wait could arrive before the work began and leave nothing to clean up.
    EXPECT_TRUE(WaitForFileLike(c.folder, c.pattern));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid), kOpAborted);
    EXPECT_NE(ReadBytes(streams / "err").find("Operation Aborted!"), std::string::npos);
    EXPECT_TRUE(ListFolder(c.folder, c.pattern).empty());
    // Compared as a plain condition, so a mismatch does not print megabytes of sample bytes.
    EXPECT_TRUE(ReadBytes(c.kept) == before);
  }
}

// One answer of `sox --i` about a file.
std::string SoxInfo(const std::string& field, const std::string& path) {
  FILE* sox = popen(("sox --i " + field + " '" + path + "' 2>/dev/null").c_str(), "r");
  // When the command cannot be started the answer is empty, which fails the caller's comparison
  // instead of stopping the test program.
  if (!sox) return {};
  char answer[64] = {};
  // At most 63 bytes are kept, and the string below is built from the count actually read, so an
  // answer need not end in a zero.
  const size_t got = fread(answer, 1, sizeof answer - 1, sox);
  pclose(sox);
  std::string text(answer, got);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST_F(CliTest, ImportsConvertsAndRendersFilesMadeWithSox) {
  const std::string wavs = home / "wavs";
  MakeFolder(wavs);
  for (const std::string& make : {"-r 44100 -b 16 -c 1 '" + wavs + "/tone.wav' synth 2 sine 440 vol 0.5",
                                  "-r 44100 -b 8 -c 2 '" + wavs + "/pair.wav' synth 1 sine 220 sine 330",
                                  "-r 48000 -b 16 -c 1 '" + wavs + "/fast.wav' synth 1 sine 100"})
    ASSERT_EQ(std::system(("sox -n " + make + " 2>/dev/null").c_str()), 0) << make;

  // Into a new pool folder: one clip of the mono file, two of the stereo one.
  const std::string imported = home / "Imported";
  const ProgramRun run =
      Cli({"import", imported, wavs + "/tone.wav", wavs + "/pair.wav", "--group", "Drums"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Prints one clip number per line: the mono file became clip 1, the left and right channels of
  // the stereo file clips 2 and 3.
  EXPECT_EQ(run.out, "1\n2\n3\n");
  EXPECT_EQ(ClipSampleCount(imported, 1), 88200);
  EXPECT_EQ(ClipSampleCount(imported, 3), 44100);
  EXPECT_EQ(ReadBytes(PoolFilePath(imported, PoolFileKind::kLabel, 2)), "2pair.wav (left)");
  // This file has the same bit depth and channel count as the accepted tone.wav and differs in its
  // rate of 48000 Hz. Clip 4 would have been the next number, so its absence shows that nothing
  // was stored.
  const ProgramRun refused = Cli({"import", imported, wavs + "/fast.wav"});
  EXPECT_EQ(refused.status, kOpInvalidFormat);
  EXPECT_NE(refused.err.find("Invalid File format!"), std::string::npos) << refused.err;
  EXPECT_FALSE(PathExists(PoolFilePath(imported, PoolFileKind::kSamples, 4)));

  // A project of the clips (2 s at 120 bpm), packed into a bundle and rendered from it.
  Document doc;
  doc.pool.ChangeFolder(imported, false);
  doc.about.title = "Demo";
  doc.arrangement.AddPart(0, 1, 0, 1920);
  // Starts at tick 960, one second in, and ends with the two-second part on the first track. The
  // whole song is therefore 88200 frames, as checked below.
  doc.arrangement.AddPart(1, 2, 960, 960);
  doc.arrangement.AddPart(2, 3, 960, 960);
  ASSERT_EQ(SaveProject(doc, home / "song.vtproj"), kOpSuccess);
  ASSERT_EQ(Cli({"convert", home / "song.vtproj", home / "song.vtbundle"}).status, 0);
  const ProgramRun wav =
      Cli({"render", home / "song.vtbundle", home / "song.wav", "--pool", home / "Unpacked"});
  ASSERT_EQ(wav.status, 0) << wav.err;
  EXPECT_EQ(SoxInfo("-c", home / "song.wav"), "2");
  EXPECT_EQ(SoxInfo("-r", home / "song.wav"), "44100");
  EXPECT_EQ(SoxInfo("-s", home / "song.wav"), "88200");

  const ProgramRun mp3 = Cli({"render", home / "song.vtproj", home / "song.mp3"});
  ASSERT_EQ(mp3.status, 0) << mp3.err;
  const std::string encoded = ReadBytes(home / "song.mp3");
  EXPECT_EQ(encoded.substr(0, 3), "ID3");
  EXPECT_NE(encoded.find("Demo"), std::string::npos);
  // 192 kbit/s are 24000 bytes a second, so two seconds of sound come to at least 48000 bytes,
  // with the tag on top.
  EXPECT_GT(encoded.size(), 2 * 24000u);  // 2 s at 192 kbit/s

  // Nothing to mix, and unusable arguments.
  Document empty;
  empty.pool.ChangeFolder(imported, false);
  ASSERT_EQ(SaveProject(empty, home / "empty.vtproj"), kOpSuccess);
  // A project without parts is valid input, so it fails with a result of its own instead of 64,
  // and no output file is left.
  EXPECT_EQ(Cli({"render", home / "empty.vtproj", home / "empty.wav"}).status, kOpNoSelection);
  EXPECT_FALSE(PathExists(home / "empty.wav"));
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"render", "a.vtproj"},
                                             {"render", "a.vtbundle", "b.wav"},
                                             {"render", "a.vtproj", "b.ogg"},
                                             {"render", "a.txt", "b.wav"},
                                             {"import", "pool"},
                                             {"import", "pool", "a.wav", "--group", "9"},
                                             {"import", "pool", "a.wav", "--frob"}})
    EXPECT_EQ(Cli(args).status, 64) << args[0] << " " << args.back();
}

}  // namespace
