// vantrel-cli: the headless companion of vantrel over the same libraries.
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "cli/cli_support.h"

namespace {

const CliCommand* const kCommands[] = {&kInfoCommand,    &kConvertCommand,   &kPlayCommand,
                                       &kRecordCommand,  &kCalibrateCommand, &kSpeedTestCommand,
                                       &kStretchCommand, &kRenderCommand,    &kImportCommand};

void PrintHelp(FILE* to) {
  fprintf(to, "usage: vantrel-cli COMMAND ARGS...\n\ncommands:\n");
  for (const CliCommand* command : kCommands) fprintf(to, "  %-8s %s\n", command->name, command->summary);
  fprintf(to,
          "\n'vantrel-cli COMMAND --help' describes a command. The program folder is $VANTREL_HOME\n"
          "(default $XDG_DATA_HOME/vantrel); relative pool paths inside projects are taken from it.\n"
          "Exit status: 0 on success, the result code of a failed operation (its message on stderr), or %d\n"
          "for unusable arguments.\n",
          kUsageError);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintHelp(stderr);
    return kUsageError;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    PrintHelp(stdout);
    return 0;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const CliCommand* command : kCommands) {
    if (name != command->name) continue;
    for (const std::string& arg : args) {
      if (arg == "--help" || arg == "-h") {
        fputs(command->usage, stdout);
        return 0;
      }
    }
    return command->run(args);
  }
  fprintf(stderr, "vantrel-cli: unknown command '%s'\n", name.c_str());
  PrintHelp(stderr);
  return kUsageError;
}
