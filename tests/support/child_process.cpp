/*
 * Starts a program with posix_spawn, waits for it and turns its end into one number. RunProgram
 * chains the two steps and routes both output streams through files in a temporary folder, so a
 * program that prints a lot cannot block on a full pipe while the parent waits.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/support/temp_folder.h"

pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment, const std::string& outPath,
                   const std::string& errPath) {
  std::vector<std::string> argStrings = {program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<std::string> envStrings = environment;
  std::vector<char*> argv, envp;
  // The pointers refer into argStrings and envStrings, so both must stay unchanged until the
  // spawn; the null entries mark the ends.
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!outPath.empty())
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!errPath.empty())
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // The path is used as given, without a PATH search. After a failure pid may hold anything, hence
  // the reset.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int WaitForExit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A program ended by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment) {
  const TempFolder streams;
  ProgramRun run;
  const pid_t pid = StartProgram(program, args, environment, streams / "out", streams / "err");
  if (pid < 0) return run;
  run.status = WaitForExit(pid);
  run.out = ReadBytes(streams / "out");
  run.err = ReadBytes(streams / "err");
  return run;
}
