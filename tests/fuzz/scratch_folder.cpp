/*
 * Keeps one temporary folder for the whole process; emptying it also deletes the files whose paths
 * WriteInputFile returned earlier.
 */
#include "tests/fuzz/scratch_folder.h"

#include <filesystem>

#include "platform/program_folder.h"
#include "tests/support/temp_folder.h"

namespace {
struct ScratchFolder {
  // Members are constructed before this body runs, so the folder already has its path.
  ScratchFolder() { SetProgramFolder(folder.path()); }
  TempFolder folder;
};
}  // namespace

const std::string& FreshScratchFolder() {
  static const ScratchFolder scratch;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.folder.path()))
    std::filesystem::remove_all(entry.path());
  return scratch.folder.path();
}

std::string WriteInputFile(const std::string& folder, const std::string& name, const uint8_t* data,
                           size_t size) {
  const std::string path = folder + "/" + name;
  WriteBytes(path, std::string(reinterpret_cast<const char*>(data), size));
  return path;
}
