// vantrel-cli speedtest [--pool DIR]: how fast the pool folder's storage writes and reads.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "audio/speed_test.h"
#include "cli/cli_support.h"
#include "foundation/op_result.h"
#include "foundation/path_helpers.h"
#include "foundation/preferences.h"
#include "platform/files.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-cli speedtest [--pool DIR]\n"
    "  Writes a 2 MB test file (TEST.TMP) into the pool folder, reads it back, deletes it and prints the\n"
    "  write and read speeds with their ratings, as the Setup menu's speed test does. The pool folder is\n"
    "  DIR, or the one PREFS.XML names (without PREFS.XML the program folder's Data folder, created when\n"
    "  missing); the stream buffers are the read and write caches of PREFS.XML.\n"
    "  At least 2049 KB must be free on the folder's volume.\n";

// The status lines and a block count on stderr, only when it is a terminal; the count is refreshed as
// seldom as the dialog redraws, to keep the terminal out of the timed loops.
class TerminalProgress final : public SpeedTestProgress {
 public:
  TerminalProgress() : shown_(isatty(STDERR_FILENO) == 1) {}

  void WriteStatus(const std::string& text) override { Status(text); }
  void ReadStatus(const std::string& text) override { Status(text); }
  void BlockWritten(int32_t done) override { Count(done); }
  void BlockRead(int32_t done) override { Count(done); }

 private:
  // "Writing..." and "Reading..." open a line that the block count rewrites; a speed closes it.
  void Status(const std::string& text) {
    if (!shown_) return;
    const bool opening = text == SpeedTest::kWriting || text == SpeedTest::kReading;
    fprintf(stderr, "\r%-*s%s", width_, text.c_str(), opening ? "" : "\n");
    status_ = opening ? text : std::string();
    width_ = opening ? static_cast<int>(text.size()) + 16 : 0;
  }
  void Count(int32_t done) {
    if (!shown_ || (done % SpeedTest::kRedrawBlocks != 0 && done != SpeedTest::kBlocks)) return;
    fprintf(stderr, "\r%s %d of %d", status_.c_str(), done, SpeedTest::kBlocks);
  }

  bool shown_;
  std::string status_;
  int width_ = 0;
};

int RunSpeedTest(std::span<const std::string> args) {
  std::string folder;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--pool") return UsageError(kSpeedTestCommand, "unknown argument " + args[i]);
    if (++i == args.size()) return UsageError(kSpeedTestCommand, "--pool needs a value");
    folder = CommandLinePath(args[i]);
  }
  Preferences prefs;
  const bool prefsFound = LoadPreferences(prefs, ProgramPath(kPreferencesFileName)) != kPreferencesMissing;
  if (folder.empty()) {
    // The program's selected pool folder, resolved as the program resolves it at start: without
    // preferences the Data folder, made when missing.
    Document doc;
    if (prefsFound)
      doc.pool.ChangeFolder(prefs.poolFolder, false);
    else
      doc.pool.ChangeFolder(AudioPool::kDefaultFolder, true);
    folder = doc.pool.Folder();
  } else if (!IsFolder(folder)) {
    return FailWithResult(kOpOpenError, folder);
  }
  const std::optional<int32_t> freeKiB = FreeKiB(folder);
  if (!freeKiB) return FailWithResult(kOpOpenError, folder);
  const SpeedTestInputs inputs{.poolFolder = folder,
                               .readCacheSize = prefs.caches.readCacheSize,
                               .writeCacheSize = prefs.caches.writeCacheSize,
                               .freeKiB = *freeKiB};

  SpeedTest test(inputs);
  TerminalProgress progress;
  switch (test.Run(progress)) {
    case SpeedTestOutcome::kRan:
      break;
    case SpeedTestOutcome::kNotEnoughSpace:
      return Fail(kOpLowMemory, std::string(SpeedTest::kNoticeTitle) + ": " + SpeedTest::kNotEnoughSpaceText);
    case SpeedTestOutcome::kReadError:
      return FailWithResult(kOpReadError, test.TestFilePath());
    case SpeedTestOutcome::kWriteError:
      return FailWithResult(kOpWriteError, test.TestFilePath());
    case SpeedTestOutcome::kNotRun:
    case SpeedTestOutcome::kCannotOpen:
      return FailWithResult(kOpOpenError, test.TestFilePath());
  }
  // The folder is printed as it is: read as markup, a '#' or '^' in its name would eat characters.
  printf("%s%s\n", PlainText(SpeedTest::FormatResults(test.WriteSpeed(), test.ReadSpeed(), "")).c_str(),
         folder.c_str());
  return 0;
}

}  // namespace

const CliCommand kSpeedTestCommand = {"speedtest", "measure the pool folder's write and read speeds", kUsage,
                                      RunSpeedTest};
