#pragma once
// Controller automation drawn over a strip of the timeline: one track and target (and parameter) at a time,
// with a pencil, an eraser and a line tool, over the track's parts and under a ruler, with its own zoom and
// scroll. It edits the arrangement's controller list directly (the list's own lock keeps the render
// thread's player out of an edit). The track view's zoom, scroll and follow-cursor come back on "Done".
#include <cstdint>

#include "audio/audio_engine.h"
#include "platform/display.h"
#include "platform/window_system.h"

enum ControllersControl : uint16_t {
  kControllersDone = 1,
  kControllersDelete = 2,
  kControllersScroll = 4,
  kControllersTrack = 5,
  kControllersTarget = 6,
  kControllersZoomIn = 7,
  kControllersZoomOut = 8,
  kControllersParameter = 9,
  kControllersEraser = 10,
  kControllersPencil = 11,
  kControllersLine = 12,
};
inline constexpr int32_t kControllersHeight = 200;
inline constexpr int32_t kControllersGrid = 120;
inline constexpr int32_t kControllersBeatSize = 32;

// The lane area L inside the dialog's rectangle.
Rect ControllerLaneArea(const Rect& dialog);

// Opens on `track` (the record track) and "Mixer Volume". Returns 0 after "Done", when the program is
// quitting, or without a display.
int32_t ControllersDialog(Display* display, Window& window, AudioEngine& engine, int32_t track);
