// vantrel-cli: the headless companion of vantrel over the same libraries.
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "foundation/op_result.h"

namespace {

// Help lists the commands in this order, and main looks names up here, so a new command needs an
// entry as well as its declaration in cli_support.h.
const CliCommand* const kCommands[] = {&kInfoCommand,    &kConvertCommand,   &kPlayCommand,
                                       &kRecordCommand,  &kCalibrateCommand, &kSpeedTestCommand,
                                       &kStretchCommand, &kRenderCommand,    &kImportCommand};

// A result's message on one line: the first line of the notice's text.
std::string FirstLine(const char* message) {
  const std::string text = message;
  // Without a carriage return, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find('\r'));
}

void PrintHelp(FILE* to) {
  fprintf(to, "usage: vantrel-cli COMMAND ARGS...\n       vantrel-cli --version\n\ncommands:\n");
  for (const CliCommand* command : kCommands) fprintf(to, "  %-8s %s\n", command->name, command->summary);
  fprintf(to,
          "\n'vantrel-cli COMMAND --help' describes a command. The program folder is $VANTREL_HOME\n"
          "(default $XDG_DATA_HOME/vantrel); relative pool paths inside projects are taken from it.\n"
          "\nExit status (a failure prints its message on stderr):\n  %3d  success\n",
          kOpSuccess);
  // The text for -1 serves as the sample of an unknown code's message; codes in the range that
  // give the same text are left out of the list. Held as a std::string, it makes the comparison
  // one of contents rather than of pointers.
  const std::string unknown = OpResultMessage(-1);
  // The bounds are the first and last codes listed; a result added beyond kOpPoolFolderMissing
  // needs the upper one moved.
  for (int code = kOpOutOfMemory; code <= kOpPoolFolderMissing; ++code)
    if (OpResultMessage(code) != unknown)
      fprintf(to, "  %3d  %s\n", code, FirstLine(OpResultMessage(code)).c_str());
  fprintf(to,
          "  %3d  calibrate: no click came back\n"
          "  %3d  record: the recording stopped before any sample was kept\n"
          "  %3d  calibrate: vantrel runs on the same program folder\n"
          "  %3d  unusable arguments\n",
          kExitNoClickHeard, kExitNothingRecorded, kExitProgramRunning, kUsageError);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    // Help shown for want of a command goes to stderr with a failure status; help that was asked
    // for goes to stdout with 0.
    PrintHelp(stderr);
    return kUsageError;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    PrintHelp(stdout);
    return 0;
  }
  if (name == "--version") {
    printf("vantrel-cli %s\n", VANTREL_VERSION);
    return 0;
  }
  // The command sees just its own arguments: "vantrel-cli info a.vtproj" passes {"a.vtproj"}. The
  // argc test above guarantees that argv + 2 is not past the end.
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const CliCommand* command : kCommands) {
    if (name != command->name) continue;
    // All arguments are searched before the command runs, so --help wins in any position, even
    // where an option's value is expected, and the commands need not handle it.
    for (const std::string& arg : args) {
      if (arg == "--help" || arg == "-h") {
        fputs(command->usage, stdout);
        printf(
            "  Exit status: 0 on success, the failed operation's result code, or %d for unusable\n"
            "  arguments ('vantrel-cli --help' lists them).\n",
            kUsageError);
        return 0;
      }
    }
    return command->run(args);
  }
  fprintf(stderr, "vantrel-cli: unknown command '%s'\n", name.c_str());
  PrintHelp(stderr);
  return kUsageError;
}
