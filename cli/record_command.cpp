// vantrel-cli record FILE --track N --seconds S [--pool DIR]: records into a new clip of a project.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/cli_audio.h"
#include "cli/cli_support.h"
#include "foundation/op_result.h"
#include "foundation/path_helpers.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/termination.h"
#include "project/project_file.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-cli record FILE --track N --seconds S [--pool DIR]\n"
    "  Records S seconds from the input into a new clip on track N (1 to 12) of the project FILE (.vtproj)\n"
    "  while its other tracks play from the start, then saves the project. The count-in and the latency\n"
    "  compensation are those set in PREFS.XML; the clip goes into the project's pool folder, or DIR.\n"
    "  Ctrl-C ends the recording early and keeps what was recorded. The sound driver is $VANTREL_AUDIO.\n"
    "  A recording stopped by a write error or a nearly full volume keeps what it has and exits with 3 or\n"
    "  7; one stopped before any sample was kept exits with 21.\n";

// The defaults lie outside what the options accept (-1 for the track, 0 for the seconds), so Parse
// can tell an option that was not given from one that was.
struct RecordArguments {
  std::string file;
  std::string pool;
  int32_t track = -1;  // 0..11
  double seconds = 0;
};

// Reads the arguments in one pass and then checks that nothing required is absent. `problem` stays
// empty when they are usable; otherwise it holds the first fault found and the returned values
// must not be used.
RecordArguments Parse(std::span<const std::string> args, std::string& problem) {
  RecordArguments parsed;
  for (size_t i = 0; i < args.size() && problem.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--track" || arg == "--seconds" || arg == "--pool") {
      if (++i == args.size()) {
        problem = arg + " needs a value";
        break;
      }
      const std::string& value = args[i];
      char* end = nullptr;
      if (arg == "--pool") {
        parsed.pool = CommandLinePath(value);
      } else if (arg == "--track") {
        const long track = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || track < 1 || track > 12)
          problem = "--track needs a track from 1 to 12";
        // Tracks count from 1 for the user and from 0 in the engine: --track 12 is stored as 11.
        parsed.track = static_cast<int32_t>(track - 1);
      } else {
        const double seconds = std::strtod(value.c_str(), &end);
        // Written as a negated range so that "nan", which strtod accepts, fails too; the upper end
        // is 24 * 3600 = 86400 seconds, one day.
        if (value.empty() || *end != '\0' || !(seconds > 0 && seconds <= 24 * 3600))
          problem = "--seconds needs a length above 0";
        parsed.seconds = seconds;
      }
    } else if (arg.starts_with("-")) {
      problem = "unknown option " + arg;
    } else if (parsed.file.empty()) {
      parsed.file = CommandLinePath(arg);
    } else {
      problem = "only one FILE can be recorded into";
    }
  }
  if (!problem.empty()) return parsed;
  if (parsed.file.empty() || KindOfDocument(parsed.file) != DocumentKind::kProject)
    problem = "a project FILE (.vtproj) is needed";
  else if (parsed.track < 0)
    problem = "--track N is needed";
  else if (parsed.seconds <= 0)
    problem = "--seconds S is needed";
  return parsed;
}

// Records until the clip holds `samples`, Ctrl-C, or a stop; the reason a recording was stopped, if any.
AudioEngine::RecordingStop RecordFor(CliAudio& audio, const std::string& folder, int64_t samples) {
  // A stop found by CheckRecording is the only outcome handed back as a reason; reaching the
  // length, Ctrl-C and the engine leaving its recording state all end in kNone.
  AudioEngine& engine = audio.Engine();
  // Free space that cannot be read counts as INT32_MAX, so a failed query alone does not look like
  // a full volume.
  int64_t freeKilobytes = FreeKiB(folder).value_or(INT32_MAX);
  for (int32_t tick = 1; !audio.Interrupted() && engine.RecordedSamples() < samples; ++tick) {
    engine.ServiceTransport();
    // With 50 ms to a tick, 300 ticks put about 15 seconds between queries; CheckRecording still
    // runs on each tick with the last known figure.
    if (tick % 300 == 0) freeKilobytes = FreeKiB(folder).value_or(INT32_MAX);
    if (const auto stop = engine.CheckRecording(freeKilobytes); stop != AudioEngine::RecordingStop::kNone)
      return stop;
    if (engine.GetState() != AudioEngine::kRecording) break;
    SleepMilliseconds(50);
  }
  return AudioEngine::RecordingStop::kNone;
}

// The result code of a recording the program stopped; 0 when it ran its course.
int StopResult(AudioEngine::RecordingStop stop) {
  return stop == AudioEngine::RecordingStop::kWriteError ? kOpWriteError
         : stop == AudioEngine::RecordingStop::kLowSpace ? kOpLowMemory
                                                         : kOpSuccess;
}

int RunRecord(std::span<const std::string> rawArgs) {
  std::string problem;
  const RecordArguments args = Parse(rawArgs, problem);
  if (!problem.empty()) return UsageError(kRecordCommand, problem);
  // Signals are blocked before the document and the audio exist, since a thread inherits the
  // signal mask in force when it is created.
  BlockTerminationSignals();
  if (!args.pool.empty() && !MakeFolders(args.pool)) return FailWithResult(kOpOpenError, args.pool);
  Document doc;
  if (const int result = LoadDocument(doc, args.file, args.pool, {}); result != kOpSuccess)
    return FailWithResult(result, args.file);

  CliAudio audio(doc);
  // The count-in as the preferences set it; the rest of the project's metronome stays.
  doc.metronome.countInEnabled = audio.Prefs().metronome.countInEnabled;
  doc.metronome.countInBars = audio.Prefs().metronome.countInBars;
  if (!audio.Start()) return Fail(kOpOpenError, "the audio devices refused the buffer settings");
  AudioEngine& engine = audio.Engine();
  engine.Locate(0);
  // The click has to take over the count-in set above before CountInBarsForRecording is asked for
  // its bars on the next line.
  engine.Click().Apply(doc.metronome);
  const int result = engine.StartRecording(args.track, engine.Click().CountInBarsForRecording());
  if (result != kOpSuccess) return FailWithResult(result, args.file);
  const int32_t clip = engine.Mixer().recordingClip;
  const auto wanted = static_cast<int64_t>(std::llround(args.seconds * SongPosition::kSampleRate));
  const AudioEngine::RecordingStop stop = RecordFor(audio, doc.pool.Folder(), wanted);
  const int64_t recorded = engine.RecordedSamples();
  engine.Stop();

  if (stop != AudioEngine::RecordingStop::kNone)
    fprintf(stderr, "vantrel-cli: %s: %s\n", kRecordingStoppedTitle, RecordingStopText(stop));
  // Whether anything was kept is judged by the arrangement having a part for the clip, not by the
  // sample count. Without one the function returns before SaveProject, so the project file is not
  // written.
  if (doc.arrangement.FindPartOfClip(clip) < 0) {
    const int stopped = StopResult(stop);
    return Fail(stopped != kOpSuccess ? stopped : kExitNothingRecorded, "nothing was recorded");
  }
  printf("Recorded clip %d: %.2f s on track %d\n", clip,
         static_cast<double>(recorded) / SongPosition::kSampleRate, args.track + 1);
  // Saves after a forced stop too, so what was kept of the recording reaches the project; a failed
  // save then returns its own code instead of the stop's.
  if (const int saved = SaveProject(doc, args.file); saved != kOpSuccess)
    return FailWithResult(saved, args.file);
  return StopResult(stop);
}

}  // namespace

const CliCommand kRecordCommand = {"record", "record into a new clip of a project while it plays", kUsage,
                                   RunRecord};
