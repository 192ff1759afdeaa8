// A bundle opened as the program opens one: its clips unpacked into the folder offered (the scratch folder),
// then the project it carries loaded; the document it leaves must write out again.
#include "project/bundle.h"
#include "project/project_file.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/quiet_prompts.h"
#include "tests/fuzz/scratch_folder.h"

int FuzzBundleFile(const uint8_t* data, size_t size) {
  const std::string path = WriteInputFile(FreshScratchFolder(), "input.vtbundle", data, size);
  Document doc;
  QuietPrompts prompts;
  if (LoadBundle(doc, path, prompts) == 0) ProjectFileImage(doc);
  return 0;
}
