#pragma once
// Chooses a pool clip to insert on a track, from all groups or one, with a preview.
#include <cstdint>

#include "audio/audio_engine.h"
#include "platform/display.h"
#include "platform/window_system.h"

enum InsertClipControl : uint16_t {
  kInsertClipInsert = 2,
  kInsertClipCancel = 3,
  kInsertClipClips = 4,
  kInsertClipPreview = 5,
  kInsertClipGroupFilter = 10,
};
inline constexpr int32_t kInsertClipWidth = 220;
inline constexpr int32_t kInsertClipHeight = 150;

// "Insert" and "Cancel" end any preview. Returns the chosen clip ("Insert" without one keeps the dialog
// open), or 0 for "Cancel", when the program is quitting or without a display.
int32_t InsertClipDialog(Display* display, Window& window, AudioEngine& engine);
