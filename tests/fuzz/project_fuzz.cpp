// A project file loaded as the Load Project command loads it, over a pool holding clips 1 and 2; the
// document it leaves must write out again.
#include "project/project_file.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/pool_clips.h"
#include "tests/fuzz/quiet_prompts.h"
#include "tests/fuzz/scratch_folder.h"

int FuzzProjectFile(const uint8_t* data, size_t size) {
  const std::string& folder = FreshScratchFolder();
  WritePoolClips(folder);
  const std::string path = WriteInputFile(folder, "input.vtproj", data, size);
  Document doc;
  QuietPrompts prompts;
  if (LoadProject(doc, path, ProjectLoadOptions{}, prompts) == 0) ProjectFileImage(doc);
  return 0;
}
