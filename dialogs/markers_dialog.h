#pragma once
// The project's markers in a list: delete one or all, go to one, or play from one ("Preview") and stay.
#include <cstdint>

#include "audio/audio_engine.h"
#include "platform/display.h"
#include "platform/window_system.h"

enum MarkersControl : uint16_t {
  kMarkersDelete = 3,
  kMarkersDeleteAll = 4,
  kMarkersGoTo = 5,
  kMarkersPreview = 6,
  kMarkersDone = 8,
  kMarkersList = 13,
};
inline constexpr int32_t kMarkersMaxWidth = 300;
inline constexpr int32_t kMarkersHeight = 230;

// Works on the engine's document's markers. Returns 1 after "Done" or "Go To", 0 when the program is
// quitting or there is no display. Playback started with "Preview" goes on after the dialog.
int32_t MarkersDialog(Display* display, Window& window, AudioEngine& engine);
