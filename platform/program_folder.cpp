/*
 * Works out the program's data folder from the environment on first use and remembers it until
 * another is set; a mutex guards the choice.
 */
#include "platform/program_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/paths.h"

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string Absolute(std::string path) {
  // A relative path is taken from the current folder at this moment, so a later chdir does not
  // move it.
  if (!IsAbsolutePath(path)) {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return {};
    path = JoinPath(cwd, path);
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (home.empty()) {
    // Falls back to the user database when HOME is unset or empty.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
  }
  return home;
}

std::mutex folderMutex;
std::string currentFolder;
bool folderChosen = false;

}  // namespace

std::string ProgramFolderFromEnvironment() {
  if (std::string home = Environment("VANTREL_HOME"); !home.empty()) return Absolute(home);
  // A relative or unset value is passed over, while a relative VANTREL_HOME is resolved.
  if (std::string data = Environment("XDG_DATA_HOME"); IsAbsolutePath(data))
    return Absolute(JoinPath(data, "vantrel"));
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return Absolute(JoinPath(home, ".local/share/vantrel"));
}

const std::string& ProgramFolder() {
  std::lock_guard lock(folderMutex);
  if (!folderChosen) {
    currentFolder = ProgramFolderFromEnvironment();
    folderChosen = true;
  }
  return currentFolder;
}

void SetProgramFolder(std::string folder) {
  std::lock_guard lock(folderMutex);
  currentFolder = Absolute(std::move(folder));
  folderChosen = true;
}

std::string ExecutablePath() {
  char buffer[4096];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<size_t>(length));
}
