// vantrel-cli play FILE [--pool DIR] [--from BAR]: plays a project or bundle through the sound driver.
#include <cstdio>
#include <string>

#include "cli/cli_audio.h"
#include "cli/cli_support.h"
#include "foundation/op_result.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/termination.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-cli play FILE [--pool DIR] [--from BAR]\n"
    "  Plays a project (.vtproj) or bundle (.vtbundle) from its start, or from bar BAR (counted from 0, as\n"
    "  the position readout counts), to the end of its last part, printing the position once a second.\n"
    "  Ctrl-C stops. A project plays from its own pool folder unless --pool names another; a bundle\n"
    "  unpacks into --pool DIR, or into a temporary folder that is removed afterwards. A bundle is never\n"
    "  unpacked over clips of the same numbers that differ from its own: the command then names the first\n"
    "  of them and stops, and --pool should name an empty or new folder (or be left out).\n"
    "  The sound driver is $VANTREL_AUDIO: sdl (the default), null, or loopback[:frames]; the buffer\n"
    "  geometry, read cache, latency and thread options come from PREFS.XML.\n";

struct PlayArguments {
  std::string file;
  std::string pool;
  int32_t fromBar = 0;
};

// Empty `problem` when the arguments are usable.
PlayArguments Parse(std::span<const std::string> args, std::string& problem) {
  PlayArguments parsed;
  for (size_t i = 0; i < args.size() && problem.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--pool" || arg == "--from") {
      // Steps on to the option's value; `arg` still refers to the option itself, so the message
      // can name it.
      if (++i == args.size()) {
        problem = arg + " needs a value";
      } else if (arg == "--pool") {
        parsed.pool = CommandLinePath(args[i]);
      } else {
        char* end = nullptr;
        const long bar = std::strtol(args[i].c_str(), &end, 10);
        // The whole text must be a number, so "4x" is refused because strtol stops at the x. The
        // range is tested on the long, before it is narrowed; a refused value is still stored, but
        // RunPlay returns on the problem before using it.
        if (args[i].empty() || *end != '\0' || bar < 0 || bar >= SongPosition::kMaximumBars)
          problem = "--from needs a bar number from 0 to 9998";
        parsed.fromBar = static_cast<int32_t>(bar);
      }
    } else if (arg.starts_with("-")) {
      problem = "unknown option " + arg;
    } else if (parsed.file.empty()) {
      parsed.file = CommandLinePath(arg);
    } else {
      problem = "only one FILE can be played";
    }
  }
  // An earlier problem is kept, so the user reads about the first mistake and not about a FILE
  // that was never reached.
  if (problem.empty() && parsed.file.empty()) problem = "FILE is needed";
  return parsed;
}

// Plays until the last part has been heard, the song stops or a signal arrives.
void PlayToTheEnd(AudioEngine& engine, Document& doc, int32_t end, const CliAudio& audio) {
  SongPosition& song = doc.song;
  // Set one second back so that the first pass prints the starting position at once instead of
  // after a second.
  uint32_t lastPrint = MillisecondClock() - 1000;
  while (!audio.Interrupted()) {
    engine.ServiceTransport();
    const SongPosition::PositionReadout position = song.PositionText();
    // Playback ends when the song has stopped by itself or when the position reaches `end`, both
    // measured in ticks from the start of the song.
    if (!song.Playing() || position.ticks >= end) break;
    if (MillisecondClock() - lastPrint >= 1000) {
      lastPrint = MillisecondClock();
      printf("%s\n", position.text.c_str());
      fflush(stdout);
    }
    // The pause keeps the loop from spinning, and its length is also roughly how long a Ctrl-C or
    // the end of the song may go unnoticed.
    SleepMilliseconds(10);
  }
}

int RunPlay(std::span<const std::string> rawArgs) {
  std::string problem;
  const PlayArguments args = Parse(rawArgs, problem);
  if (!problem.empty()) return UsageError(kPlayCommand, problem);
  if (KindOfDocument(args.file) == DocumentKind::kOther)
    return UsageError(kPlayCommand, "FILE must end in .vtproj or .vtbundle");
  BlockTerminationSignals();

  // Declared before the document and the audio, so it is destroyed after them and the clip files
  // remain while the engine may still read them. It is made even when --pool is given, and then
  // removed unused.
  const ScratchFolder scratch;
  std::string bundleFolder = args.pool;
  if (bundleFolder.empty()) {
    if (scratch.Path().empty()) return FailWithResult(kOpOpenError, "temporary folder");
    bundleFolder = scratch.Path();
  } else if (!MakeFolders(bundleFolder)) {
    return FailWithResult(kOpOpenError, bundleFolder);
  }
  Document doc;
  // Both folders are passed because their uses differ: args.pool replaces a project's own pool and
  // may be empty, while bundleFolder receives a bundle's clips and always has a path by now.
  if (const int result = LoadDocument(doc, args.file, args.pool, bundleFolder); result != kOpSuccess)
    return FailWithResult(result, args.file);
  for (int32_t clip : MissingClips(doc))
    fprintf(stderr, "vantrel-cli: clip %d is not in %s and stays silent\n", clip, doc.pool.Folder().c_str());

  // Bars become ticks through beats: bar 2 with 4 beats per bar is 8 beats, so 8 * kTicksPerBeat.
  const int32_t start = args.fromBar * doc.song.BeatsPerBar() * SongPosition::kTicksPerBeat;
  const int32_t end = doc.arrangement.ProjectLength();
  // Also true for a length of 0 at the default bar 0. The test stands before CliAudio, so no
  // device is started when there is nothing to hear, and the status is still 0.
  if (start >= end) {
    fprintf(stderr, "vantrel-cli: nothing to play after bar %d\n", args.fromBar);
    return 0;
  }
  // Declared after `doc`, so on return its destructor stops the transport and the devices while
  // the document still exists.
  CliAudio audio(doc);
  if (!audio.Start()) return Fail(kOpOpenError, "the audio devices refused the buffer settings");
  AudioEngine& engine = audio.Engine();
  // Both counters are read before Play, and their differences later cover this playback alone, not
  // the time the devices ran before it.
  const int32_t tickAtPlay = engine.AudioTick();
  const double cpuAtPlay = engine.Output().ThreadCpuSeconds();
  engine.Play(start);
  // With a loop on, the position could keep jumping back before `end`, and PlayToTheEnd would wait
  // for an end that never comes.
  doc.song.SetLoopEnabled(false);  // from the start to the end, once
  PlayToTheEnd(engine, doc, end, audio);
  const double cpu = engine.Output().ThreadCpuSeconds() - cpuAtPlay;
  // The difference in audio ticks over the sample rate gives seconds of audio: ten times
  // kSampleRate is 10.0 s. With 0.05 s of CPU time, the report is 0.05 * 1000 / 10 = 5.000 ms per
  // second. The test for 0 below covers a stop before any audio was rendered.
  const double seconds = static_cast<double>(engine.AudioTick() - tickAtPlay) / SongPosition::kSampleRate;
  fprintf(
      stderr,
      "vantrel-cli: rendered %.1f s of audio; the output thread used %.3f ms of CPU per second of audio\n",
      seconds, seconds > 0 ? cpu * 1000 / seconds : 0.0);
  // Ctrl-C is an ordinary way to end playback, so it too gives status 0.
  return 0;
}

}  // namespace

const CliCommand kPlayCommand = {"play", "play a project or bundle through the sound driver", kUsage,
                                 RunPlay};
