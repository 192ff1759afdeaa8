// vantrel-cli calibrate: measures the audio latency as the calibration dialog does and stores it.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "audio/latency_calibration.h"
#include "cli/cli_audio.h"
#include "cli/cli_support.h"
#include "foundation/op_result.h"
#include "foundation/path_helpers.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "platform/termination.h"

namespace {

// Runs the latency calibration from the command line and saves its outcome in the preferences
// file. RunCalibrate first refuses arguments and a running program, then points the document at
// the pool folder and starts the audio, since the clicks are recorded there. CalibrateLatency does
// the measuring and reports each run through PrintRuns. The preferences are then read again,
// changed and saved before anything is printed.
constexpr const char* kUsage =
    "usage: vantrel-cli calibrate\n"
    "  Plays ten clicks through the sound driver ($VANTREL_AUDIO) and records them back through the input,\n"
    "  about ten seconds. The smallest delay measured is stored in PREFS.XML as the latency, and the device\n"
    "  is marked calibrated; when no click comes back the device is marked not calibrated, the latency\n"
    "  stays and the exit status is 20. The clicks are recorded into the pool folder of the preferences and\n"
    "  deleted. The outcome is printed once PREFS.XML holds it. While vantrel runs on the same program\n"
    "  folder it refuses (exit status 22): the program writes PREFS.XML when it ends; calibrate from its\n"
    "  Audio Setup instead.\n";

// The runs on stderr when it is a terminal.
class PrintRuns : public CalibrationProgress {
 public:
  // The carriage return makes each count overwrite the one before; the newline comes only with the
  // last run, so later output starts on a line of its own.
  void RunDone(int32_t run) override {
    if (!shown_) return;
    fprintf(stderr, "\rvantrel-cli: click %d of %d", run, CalibrationResult::kRuns);
    if (run == CalibrationResult::kRuns) fputc('\n', stderr);
  }

 private:
  // Checked once, so redirected error output gets no progress text.
  const bool shown_ = isatty(STDERR_FILENO) == 1;
};

int RunCalibrate(std::span<const std::string> args) {
  if (!args.empty()) return UsageError(kCalibrateCommand, "calibrate takes no arguments");
  if (SingleInstance::Running(ProgramFolder())) {
    // Its preferences, written when it ends, would overwrite the latency measured here.
    fprintf(stderr,
            "vantrel-cli: vantrel is running on %s; calibrate from its Setup menu (Audio Setup...) instead\n",
            ProgramFolder().c_str());
    return kExitProgramRunning;
  }
  BlockTerminationSignals();
  Document doc;
  CliAudio audio(doc);
  doc.pool.ChangeFolder(
      audio.Prefs().poolFolder.empty() ? AudioPool::kDefaultFolder : audio.Prefs().poolFolder, true);
  // Returns before the preferences are touched, so a device that will not start leaves the stored
  // calibration as it was.
  if (!audio.Start()) return Fail(kOpOpenError, "the audio devices refused the buffer settings");
  PrintRuns progress;
  const CalibrationResult result = CalibrateLatency(audio.Engine(), progress);

  // This copy dates from before the measurement, which takes several seconds, so the file is
  // loaded over it.
  Preferences prefs = audio.Prefs();
  const std::string path = ProgramPath(kPreferencesFileName);
  LoadPreferences(prefs, path);  // as they are now, so that only the two keys change
  prefs.app.calibrated = result.succeeded ? 1 : 0;
  // An empty folder setting is filled with the folder the pool actually uses, so this key can
  // change as well.
  if (prefs.poolFolder.empty()) prefs.poolFolder = doc.pool.Folder();  // as the program saves it
  // A failed run keeps the loaded latency but is still saved, with calibrated set to 0.
  if (result.succeeded) prefs.app.latency = result.latencyFrames;
  // When saving fails, the measured result is not printed, so a printed outcome has been stored.
  if (SavePreferences(prefs, path) != kPreferencesDone) return FailWithResult(kOpWriteError, path);
  const CalibrationNotice notice = NoticeFor(result);
  printf("%s\n%s\n", notice.title, PlainText(notice.text).c_str());
  return result.succeeded ? 0 : kExitNoClickHeard;
}

}  // namespace

// RunCalibrate names this entry above its definition, so the declaration has to come from an
// included header.
const CliCommand kCalibrateCommand = {"calibrate", "measure the audio latency and store it in PREFS.XML",
                                      kUsage, RunCalibrate};
