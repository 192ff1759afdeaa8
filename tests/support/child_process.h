#pragma once
// Running the project's programs from tests, with an environment of the test's own.
#include <sys/types.h>

#include <string>
#include <vector>

// Starts `program` with the arguments and exactly the environment given, its output streams sent to the
// files named (empty: inherited). Returns the process id, or -1.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment, const std::string& outPath = {},
                   const std::string& errPath = {});

// The exit status, or 128 + the signal that ended it.
int WaitForExit(pid_t pid);

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program to its end and collects what it printed.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment);
