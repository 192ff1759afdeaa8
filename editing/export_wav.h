#pragma once
// Export WAV: the song's mix, rendered as mixdown renders it, written as one stereo 16-bit 44 100 Hz PCM
// WAV file with the canonical 44-byte header.
#include <string>

class EditContext;
class PlaybackMixer;

inline constexpr const char* kExportWavTitle = "Export WAV";

// Renders with `mixer` (see RenderSongMix: nothing else may mix the document meanwhile) into `path`,
// through a temporary file beside it that replaces the target only when complete, so a failure or a
// cancel leaves no file and any previous one untouched. Returns kOpSuccess; kOpNoSelection for a project
// of length 0; kOpOpenError when the file cannot be created; kOpOutOfMemory; kOpWriteError when a write
// failed or the mix is too long for the header's sizes; kOpAborted when cancelled.
int ExportWav(EditContext& ctx, PlaybackMixer& mixer, const std::string& path);
