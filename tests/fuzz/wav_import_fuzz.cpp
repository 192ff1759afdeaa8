// A WAV file from outside imported into the pool as clips.
#include "editing/edit_context.h"
#include "editing/edit_progress.h"
#include "editing/wav_import.h"
#include "project/document.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/scratch_folder.h"

int FuzzWavImport(const uint8_t* data, size_t size) {
  const std::string path = WriteInputFile(FreshScratchFolder(), "input.wav", data, size);
  Document doc;
  EditProgress progress;
  EditContext ctx(doc, progress);
  ImportWav(ctx, path, 1);
  return 0;
}
