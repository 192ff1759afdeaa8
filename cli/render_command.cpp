// vantrel-cli render FILE OUT [--pool DIR]: the song's mix written as a WAV or MP3 file.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "audio/offline_render.h"
#include "audio/playback_mixer.h"
#include "cli/cli_audio.h"
#include "cli/cli_edit_progress.h"
#include "cli/cli_support.h"
#include "editing/edit_context.h"
#include "editing/export_mp3.h"
#include "editing/export_wav.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "platform/termination.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-cli render FILE OUT [--pool DIR]\n"
    "  Mixes the project (.vtproj) or bundle (.vtbundle) FILE from its start to its end, with the mixer,\n"
    "  effects and controller events it stores and the master fader at its start-up level, into OUT: a\n"
    "  stereo 16-bit 44 100 Hz WAV file when OUT ends in .wav, an MP3 file (joint stereo, 192 kbit/s, the\n"
    "  project's title and author as tags) when it ends in .mp3. A bundle is unpacked into DIR, which\n"
    "  becomes the pool (created when missing; required for bundles); a project plays its clips from its\n"
    "  own pool folder unless --pool names another. Ctrl-C stops the render and leaves no OUT behind.\n"
    "  A bundle is never unpacked over clips of the same numbers that differ from its own: the command then\n"
    "  names the first of them and stops, and --pool should name an empty or new folder.\n";

enum class OutputKind { kWav, kMp3, kOther };

struct RenderArguments {
  std::string in;
  std::string out;
  std::string pool;
};

// Tells the format from the extension alone, in upper or lower case: "Mix.WAV" gives ".wav" and so
// kWav. A path without an extension gives kOther, which makes Parse refuse OUT.
OutputKind KindOfOutput(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // The lambda takes an unsigned char because std::tolower has undefined behaviour for the
  // negative values a plain char can hold in a non-ASCII name.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".wav") return OutputKind::kWav;
  if (extension == ".mp3") return OutputKind::kMp3;
  return OutputKind::kOther;
}

// Empty `problem` when the arguments are usable.
RenderArguments Parse(std::span<const std::string> args, std::string& problem) {
  RenderArguments parsed;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size() && problem.empty(); ++i) {
    if (args[i] == "--pool") {
      if (++i == args.size())
        problem = "--pool needs a folder";
      else
        parsed.pool = CommandLinePath(args[i]);
    } else if (args[i].starts_with("-")) {
      problem = "unknown option " + args[i];
    } else {
      // Paths are gathered first and counted after the loop, so one check catches both a forgotten
      // OUT and a third path, and --pool may stand before, between or after them.
      files.push_back(CommandLinePath(args[i]));
    }
  }
  if (!problem.empty()) return parsed;
  if (files.size() != 2) {
    problem = "FILE and OUT are needed";
    return parsed;
  }
  parsed.in = files[0];
  parsed.out = files[1];
  // FILE's kind is checked first, then OUT's, and last the rule that ties FILE to --pool:
  // "song.vtbundle mix.mp3" passes the first two and is refused for the lacking folder.
  if (KindOfDocument(parsed.in) == DocumentKind::kOther)
    problem = "FILE must end in .vtproj or .vtbundle";
  else if (KindOfOutput(parsed.out) == OutputKind::kOther)
    problem = "OUT must end in .wav or .mp3";
  else if (KindOfDocument(parsed.in) == DocumentKind::kBundle && parsed.pool.empty())
    problem = "--pool DIR is needed to unpack a bundle";
  return parsed;
}

int RunRender(std::span<const std::string> rawArgs) {
  std::string problem;
  const RenderArguments args = Parse(rawArgs, problem);
  if (!problem.empty()) return UsageError(kRenderCommand, problem);
  BlockTerminationSignals();
  // Declared ahead of the progress that is built from it, so it is still there for as long as the
  // progress and the edit context are.
  const CliInterruption interruption;
  // The pool folder has to exist before LoadDocument is told to use it, which lets a bundle be
  // given a new folder; without --pool this step is skipped.
  if (!args.pool.empty() && !MakeFolders(args.pool)) return FailWithResult(kOpOpenError, args.pool);

  Document doc;
  if (const int result = LoadDocument(doc, args.in, args.pool, args.pool); result != kOpSuccess)
    return FailWithResult(result, args.in);
  // A missing clip is only a warning: each gets a line on stderr and the render goes on, with no
  // effect on the exit code.
  for (int32_t clip : MissingClips(doc))
    fprintf(stderr, "vantrel-cli: clip %d is not in %s and stays silent\n", clip, doc.pool.Folder().c_str());
  // The master strip is not part of a project: it mixes at the level the program starts with.
  doc.mixer.strips[MixerState::kMasterStrip].volume = MixerState::kDefaultVolume;

  // The mixer is built only after the load and the master level are settled, and it is prepared
  // before either export receives it.
  PlaybackMixer mixer(doc);
  PrepareOfflineMixer(doc, mixer);
  CliEditProgress progress(interruption);
  EditContext ctx(doc, progress);
  // Parse has let through only .wav and .mp3, so whatever is not kWav is an MP3 here.
  const int result = KindOfOutput(args.out) == OutputKind::kWav ? ExportWav(ctx, mixer, args.out)
                                                                : ExportMp3(ctx, mixer, args.out);
  return result == kOpSuccess ? 0 : FailWithResult(result, args.out);
}

}  // namespace

const CliCommand kRenderCommand = {"render", "mix a project or bundle into a WAV or MP3 file", kUsage,
                                   RunRender};
