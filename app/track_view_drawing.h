#pragma once
// What the track view draws every tick under and over its controls: the ruler with its loop range and
// markers, the rows' numbers, record dot and meters, the parts with their previews and captions, the play
// cursor and the free space. Reads the document; changes nothing.
#include <cstdint>

#include "app/engine_view.h"
#include "app/interface_images.h"
#include "app/level_meter.h"
#include "app/screen_layout.h"
#include "project/document.h"

struct TrackViewScene {
  const ScreenLayout& layout;
  Document& doc;
  const InterfaceImages& images;
  const MeterScale& meterColours;
  int32_t firstTrack = 0;
  int32_t recordTrack = 0;
  bool renderClips = true;
  bool showLabels = false;
  int32_t freeKiB = 0;
  int32_t totalKiB = 0;
};

inline constexpr Colour kPlayCursorColour = 0xF800;
inline constexpr Colour kRecordDotColour = 0xC000;

// Everything under the controls.
void DrawTrackView(Surface& surface, const TrackViewScene& scene, const EngineSnapshot& engine);
// The parts of the visible rows in list order; only the selected ones when asked (drawn over the controls
// while they are dragged). Selected parts are drawn where the drag offset puts them.
void DrawParts(Surface& surface, const TrackViewScene& scene, bool selectedOnly);
// The x of a tick on the track view, which may lie outside the clip area.
int32_t TrackViewX(const SongPosition& song, int64_t tick);
// The x of a tick on a ruler whose view starts at x = left.
int32_t RulerX(const SongPosition& song, int64_t tick, int32_t left);

// A ruler band (y 74..87) over the rows, from x = left to the right band: beat ticks, bar lines and labels,
// the loop range and, when given, the markers.
struct RulerScene {
  const ScreenLayout& layout;
  const SongPosition& song;
  const ImageStrip& markerImages;
  const MarkerTable* markers;
  int32_t left;
};
void DrawRuler(Surface& surface, const RulerScene& scene);
