// vantrel-cli convert IN OUT [--pool DIR]: between projects and bundles.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "cli/cli_interruption.h"
#include "cli/cli_prompts.h"
#include "cli/cli_support.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "platform/termination.h"
#include "project/bundle.h"
#include "project/project_file.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-cli convert IN OUT [--pool DIR]\n"
    "  IN is a project (.vtproj) or a bundle (.vtbundle). A bundle is unpacked into DIR, which becomes the\n"
    "  pool (created when missing; required for bundles); a project uses its own pool folder unless --pool\n"
    "  names another. OUT ending in .vtproj is written as a project (with its controller file when there\n"
    "  are controller events), OUT ending in .vtbundle as a bundle carrying every clip a part uses.\n"
    "  A bundle is never unpacked over clips of the same numbers that differ from its own: the command then\n"
    "  names the first of them and stops, and --pool should name an empty or new folder. Ctrl-C stops the\n"
    "  conversion and leaves OUT as it was.\n";

struct ConvertArguments {
  std::string in;
  std::string out;
  std::string pool;
};

// Empty `problem` when the arguments are usable.
ConvertArguments Parse(std::span<const std::string> args, std::string& problem) {
  ConvertArguments parsed;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--pool") {
      // Moves on to the option's value, and the loop's own increment then steps past it. When
      // --pool is the last argument there is no value to read.
      if (++i == args.size()) {
        problem = "--pool needs a folder";
        return parsed;
      }
      parsed.pool = CommandLinePath(args[i]);
    } else if (args[i].starts_with("-")) {
      // A leading dash marks an option, so a file whose name starts with one has to be given as
      // ./-name.vtproj.
      problem = "unknown option " + args[i];
      return parsed;
    } else {
      files.push_back(CommandLinePath(args[i]));
    }
  }
  // The order on the command line decides the roles: the first path is IN and the second OUT,
  // wherever --pool stands between them.
  if (files.size() != 2) {
    problem = "IN and OUT are needed";
  } else {
    parsed.in = files[0];
    parsed.out = files[1];
  }
  return parsed;
}

// Loads IN; a bundle unpacks into the --pool folder.
int LoadInput(Document& doc, const ConvertArguments& args, const CliInterruption& interruption) {
  // The --pool folder becomes the answer to the load's folder questions, and the interruption lets
  // AdvanceProgress ask the load to stop.
  CliPrompts prompts(args.pool, &interruption);
  if (KindOfDocument(args.in) != DocumentKind::kBundle)
    return LoadProject(doc, args.in, {.checkMissingClips = false}, prompts);
  // An aborted unpack reports a read error, as the program's does; here the user knows better.
  const int result = LoadBundle(doc, args.in, prompts);
  // The code is replaced only when the load failed and a signal had arrived; a load that succeeded
  // despite a late Ctrl-C still counts as a success.
  return result != kOpSuccess && interruption.Requested() ? kOpAborted : result;
}

int RunConvert(std::span<const std::string> rawArgs) {
  std::string problem;
  const ConvertArguments args = Parse(rawArgs, problem);
  if (!problem.empty()) return UsageError(kConvertCommand, problem);
  const DocumentKind in = KindOfDocument(args.in);
  const DocumentKind out = KindOfDocument(args.out);
  // The kinds are settled from the extensions before a folder is made or a file is opened, so
  // unusable arguments leave the disk untouched.
  if (in == DocumentKind::kOther || out == DocumentKind::kOther)
    return UsageError(kConvertCommand, "IN and OUT must end in .vtproj or .vtbundle");
  if (in == DocumentKind::kBundle && args.pool.empty())
    return UsageError(kConvertCommand, "--pool DIR is needed to unpack a bundle");

  BlockTerminationSignals();
  const CliInterruption interruption;
  Document doc;
  doc.pool.ChangeFolder(AudioPool::kDefaultFolder, false);
  if (const int result = LoadInput(doc, args, interruption); result != kOpSuccess)
    return FailWithResult(result, args.in);
  // A project names its own pool while loading, so --pool is applied afterwards. From here
  // MissingClips and the save work with the new folder. A bundle needs no such step, as its clips
  // were unpacked into --pool during the load.
  if (in == DocumentKind::kProject && !args.pool.empty()) {
    if (!MakeFolders(args.pool)) return FailWithResult(kOpOpenError, args.pool);
    doc.pool.ChangeFolder(args.pool, false);
  }

  int result;
  if (out == DocumentKind::kProject) {
    result = SaveProject(doc, args.out);
  } else {
    // Missing clips are a warning: each is named on stderr, and the save and the exit status go on
    // without regard to them.
    for (int32_t clip : MissingClips(doc))
      fprintf(stderr, "vantrel-cli: clip %d is not in %s and is left out\n", clip, doc.pool.Folder().c_str());
    CliPrompts prompts({}, &interruption);
    result = SaveBundle(doc, args.out, prompts);
  }
  // A failure here is reported against OUT, while a failed load above is reported against IN.
  return result == kOpSuccess ? 0 : FailWithResult(result, args.out);
}

}  // namespace

// The extern declaration in cli_support.h gives this constant external linkage, which the table in
// main.cpp needs, and lets RunConvert name it before this definition.
const CliCommand kConvertCommand = {"convert", "convert between projects and bundles", kUsage, RunConvert};
