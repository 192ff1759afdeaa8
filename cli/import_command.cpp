// vantrel-cli import POOL FILE... [--group N]: WAV files into a pool folder as clips.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "cli/cli_edit_progress.h"
#include "cli/cli_support.h"
#include "editing/edit_context.h"
#include "editing/wav_import.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "platform/termination.h"
#include "pool/clip_group.h"
#include "project/document.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-cli import POOL FILE... [--group N]\n"
    "  Imports each WAV file (PCM, 8 or 16 bits, mono or stereo, 44 100 Hz) into the pool folder POOL,\n"
    "  which is created when missing. A mono file becomes one clip, a stereo file two (its left and its\n"
    "  right side), labelled with the file's name and put into group N: 0 General (the default), 1 Bass,\n"
    "  2 Drums, 3 Effects, 4 Guitar, 5 Layer, 6 Loop, 7 Sequence, 8 Vocals, by number or name. Prints\n"
    "  each new clip's number on its own line. The first file that fails ends the run; the clips\n"
    "  imported before it stay.\n";

// The first path given is the pool and the rest are the WAV files, in the order they will be
// imported.
struct ImportArguments {
  std::string pool;
  std::vector<std::string> files;
  int32_t group = 0;
};

// The group named by its number or, without regard to case, its name; -1 for neither.
int32_t GroupFromText(const std::string& text) {
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  // Text counts as a number only when strtol has consumed all of it: "3" does, while "3x" stops at
  // the x and goes on to the names. Empty text also leaves `end` at the terminator, hence the
  // separate test.
  if (!text.empty() && *end == '\0')
    return IsClipGroup(static_cast<int32_t>(number)) ? static_cast<int32_t>(number) : -1;
  // The whole name must match, so "drums" finds the group Drums but "drum" finds none.
  for (int32_t group = 0; group < kClipGroupCount; ++group)
    if (strcasecmp(text.c_str(), ClipGroupName(group)) == 0) return group;
  return -1;
}

// Empty `problem` when the arguments are usable.
ImportArguments Parse(std::span<const std::string> args, std::string& problem) {
  ImportArguments parsed;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size() && problem.empty(); ++i) {
    if (args[i] == "--group") {
      // The end test comes first so that args[i] is not read past the last argument. A -1 from
      // GroupFromText lands in parsed.group, but the problem set with it keeps the import from
      // running.
      if (++i == args.size() || (parsed.group = GroupFromText(args[i])) < 0)
        problem = "--group needs a group from 0 to 8 or its name";
    } else if (args[i].starts_with("-")) {
      problem = "unknown option " + args[i];
    } else {
      paths.push_back(CommandLinePath(args[i]));
    }
  }
  if (!problem.empty()) return parsed;
  if (paths.size() < 2) {
    problem = "POOL and at least one FILE are needed";
    return parsed;
  }
  // Options may stand anywhere: "--group 2 kit a.wav b.wav" gives the pool kit and the files a.wav
  // and b.wav.
  parsed.pool = paths.front();
  parsed.files.assign(paths.begin() + 1, paths.end());
  return parsed;
}

int RunImport(std::span<const std::string> rawArgs) {
  std::string problem;
  const ImportArguments args = Parse(rawArgs, problem);
  if (!problem.empty()) return UsageError(kImportCommand, problem);
  BlockTerminationSignals();
  const CliInterruption interruption;
  // The folder must exist before the document's pool is pointed at it; a failure ends the command
  // before a file is read.
  if (!MakeFolders(args.pool)) return FailWithResult(kOpOpenError, args.pool);

  Document doc;
  doc.pool.ChangeFolder(args.pool, false);
  // Holds a reference to `interruption`, so it must be declared after it. The edit context in turn
  // reports through this object and asks it whether to stop.
  CliEditProgress progress(interruption);
  EditContext ctx(doc, progress);
  for (const std::string& file : args.files) {
    const WavImportResult imported = ImportWav(ctx, file, args.group);
    // Returning at the first failure leaves the remaining files untouched; the numbers of earlier
    // files have already been printed.
    if (imported.result != kOpSuccess) return FailWithResult(imported.result, file);
    // `count` says how many entries of `clips` to print.
    for (int32_t side = 0; side < imported.count; ++side)
      printf("%d\n", imported.clips[static_cast<size_t>(side)]);
    // Standard output to a pipe is normally held back in a buffer; flushing after each file lets a
    // reading script see the numbers as the import goes on.
    fflush(stdout);
  }
  return 0;
}

}  // namespace

const CliCommand kImportCommand = {"import", "import WAV files into a pool folder", kUsage, RunImport};
