#pragma once
// Export MP3: the song's mix, rendered as mixdown renders it, encoded as MPEG-1 Layer III: joint stereo,
// 192 kbit/s constant bit rate, with the project's title and author as ID3 tags when they are set.
#include <string>

class EditContext;
class PlaybackMixer;

inline constexpr const char* kExportMp3Title = "Export MP3";
inline constexpr int kExportMp3BitRate = 192;  // kbit/s

// Renders with `mixer` (see RenderSongMix: nothing else may mix the document meanwhile) into `path`,
// through a temporary file beside it that replaces the target only when complete, so a failure or a
// cancel leaves no file and any previous one untouched. Returns kOpSuccess; kOpNoSelection for a project
// of length 0; kOpOpenError when the file cannot be created; kOpOutOfMemory when the encoder cannot be
// set up or fails; kOpWriteError when a write failed; kOpAborted when cancelled.
int ExportMp3(EditContext& ctx, PlaybackMixer& mixer, const std::string& path);
