#pragma once
// WAV import: an outside RIFF WAVE file of 8-bit (unsigned) or 16-bit PCM, mono or stereo, at 44 100 Hz
// becomes clips of the pool's own format, one per side. 8-bit samples are widened; no resampling is done.
#include <array>
#include <cstdint>
#include <string>

class EditContext;

inline constexpr const char* kImportWavTitle = "Import WAV";

struct WavImportResult {
  // kOpSuccess; kOpOpenError when the file cannot be opened or a clip file cannot be created (a read-only
  // pool is not a full one); kOpReadError when the chunks cannot be read or the first is not the format
  // chunk; kOpInvalidFormat for another encoding, bit depth, sample rate or channel count; kOpPoolFull
  // without a free clip number; kOpWriteError when a write failed; kOpAborted when cancelled.
  // On any failure no new clip is left in the pool.
  int result;
  std::array<int32_t, 2> clips;  // the new clips: a mono file's, or the left and the right side's
  int32_t count;
};

// Imports the file at `path` into the document's pool and puts each new clip into `group`. A path with a
// folder labels the clip with the file's name ("NAME (left)" and "NAME (right)" for the sides of a stereo
// file); a bare name leaves the clips unlabelled.
WavImportResult ImportWav(EditContext& ctx, const std::string& path, int32_t group);
