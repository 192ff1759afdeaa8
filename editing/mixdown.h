#pragma once
// Mixdown: the song's mix, from tick 0 to the project length, rendered through the playback mixer into
// two new mono clips, one per side, each placed at tick 0 on a track of the user's choice.
#include <cstdint>

class EditContext;
class PlaybackMixer;

inline constexpr const char* kMixdownDialogTitle = "Mixdown";
// The title of the message box that reports a failed mixdown.
inline constexpr const char* kMixdownErrorTitle = "Mix Down";
inline constexpr const char* kMixdownLeftLabel = "Mixdown Left Channel";
inline constexpr const char* kMixdownRightLabel = "Mixdown Right Channel";

struct MixdownTracks {
  int32_t left;
  int32_t right;
};

// The dialog's first choice: the current track for the left side and the one after it (the last track
// again when the current one is the last) for the right.
MixdownTracks DefaultMixdownTracks(int32_t currentTrack);

// Renders the mix with `mixer` (see RenderSongMix: nothing else may mix the document meanwhile), then adds
// a part of each new clip at tick 0 on its track, labels the clips and selects the two parts alone. Returns
// kOpSuccess; kOpNoSelection for a project of length 0; kOpPoolFull without two free clip numbers;
// kOpOpenError when a clip file cannot be created; kOpOutOfMemory when the render block cannot be had (in
// these cases no clip is left); kOpClipLimit when a track is not one of the twelve (nothing is made) or a
// part cannot be added. A failed write (kOpWriteError) or a cancel (kOpAborted) keeps both clips with what
// was rendered, placed like a complete mix.
int Mixdown(EditContext& ctx, PlaybackMixer& mixer, int32_t leftTrack, int32_t rightTrack);
