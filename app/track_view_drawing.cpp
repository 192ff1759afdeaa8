/*
 * Draws the track view in layers, later ones covering earlier ones: position text, ruler, row
 * headers, parts, play cursor and free space. Horizontal places come from RulerX, which turns a
 * tick into an x from the song's view start and scale, so ruler, parts and cursor line up.
 * Functions cut their work to the clip area themselves, by limiting ticks or x values before
 * drawing, and use a scoped glyph clip for text. DrawParts can also be called alone to redraw just
 * the selected parts.
 */
#include "app/track_view_drawing.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/page_backgrounds.h"
#include "ui/blit.h"
#include "ui/font.h"
#include "ui/primitives.h"
#include "ui/text_drawing.h"

namespace {
constexpr Colour kWhite = 0xFFFF;
constexpr Colour kBarLine = 0x2124;
constexpr Colour kRulerTick = 0xC618;
constexpr Colour kLoopOn = 0x07E0;
constexpr Colour kLoopOff = 0x8410;
constexpr Colour kFreeSpaceBar = 0x0320;
constexpr int32_t kMarkerTriangle = 0;
constexpr int32_t kLoopTag = 2;

// The last x that belongs to the clip area, so comparisons against it are inclusive.
int32_t ClipAreaRight(const ScreenLayout& layout) {
  return layout.width - ScreenLayout::kRightBand - 1;
}

// Narrows the track view's scene to what the shared ruler needs, with the document's markers and
// the clip area's left edge.
void DrawRuler(Surface& surface, const TrackViewScene& scene) {
  DrawRuler(surface, {scene.layout, scene.doc.song, scene.images.markers, &scene.doc.markers,
                      ScreenLayout::kClipAreaLeft});
}

void DrawRowHeaders(Surface& surface, const TrackViewScene& scene, const EngineSnapshot& engine) {
  DrawLevelMeter(surface, 26, 76, 31, 12, engine.inputPeak, scene.meterColours);
  for (int32_t row = 0; row < scene.layout.visibleTracks; ++row) {
    const int32_t track = scene.firstTrack + row;
    // A view scrolled near the end can have more rows than tracks left; the spare rows get no
    // header.
    if (track >= ScreenLayout::kMaxTracks) break;
    char number[16];
    snprintf(number, sizeof number, "%02d", track + 1);
    DrawText(FontSmall, surface, 5, 94 + 26 * row, number, kWhite, 0);
    if (track == scene.recordTrack)
      DrawCircle(surface, 9, 102 + 26 * row, 2, kRecordDotColour, true, {0, 0, 20, scene.layout.height});
    DrawLevelMeter(surface, 22, 110 + 26 * row, 35, 4, engine.meters[static_cast<size_t>(track)],
                   scene.meterColours);
  }
}

void DrawPart(Surface& surface, const TrackViewScene& scene, const PartRecord& part) {
  const ScreenLayout& layout = scene.layout;
  const Arrangement& arrangement = scene.doc.arrangement;
  const SongPosition& song = scene.doc.song;
  int64_t start = part.start;
  int32_t track = part.track;
  if (part.Selected()) {
    // The conversion is given the distance without its sign, which is put back afterwards, so
    // equal drags to the left and right shift a part by the same number of ticks.
    const int32_t offset = song.PixelsToTicks(std::abs(arrangement.DragOffsetX()));
    start += arrangement.DragOffsetX() < 0 ? -offset : offset;
    // Dragging past the first or last track holds the part on that track instead of letting it
    // leave the range.
    track = std::clamp(track + arrangement.DragOffsetY(), 0, Arrangement::kTrackCount - 1);
  }
  const int32_t row = track - scene.firstTrack;
  if (row < 0 || row >= layout.visibleTracks) return;
  const int64_t end = start + part.length;
  const int64_t viewStart = song.ViewStart();
  const int64_t viewEnd = viewStart + song.VisibleTicks();
  // Rejected in ticks, before any conversion to pixels. A part that just touches an edge of the
  // view is kept.
  if (end < viewStart || start > viewEnd) return;

  // Both ends are limited to the view before conversion. For a part at ticks 100 to 500 in a view
  // that starts at 200, the left edge is drawn at tick 200, not at the part's own start.
  const int32_t x1 = TrackViewX(song, std::max(start, viewStart));
  const int32_t x2 = std::min(TrackViewX(song, std::min(end, viewEnd)), ClipAreaRight(layout));
  const int32_t top = layout.RowTop(row);
  const int32_t bottom = top + ScreenLayout::kRowHeight - 1;
  const TrackColours& colours = arrangement.Colours();
  FillRect(surface, x1, top + 4, x2, bottom - 4,
           part.Selected() ? colours.Bright(track) : colours.Colour(track));
  DrawFrame(surface, x1, top + 4, x2, bottom - 4,
            part.Selected() ? Arrangement::kSelectedOutlineColour : Arrangement::kOutlineColour);

  // The preview stays inside the frame. A very narrow part has no room for one: with x1 = 100 and
  // x2 = 101 the box has left and right both 101, and the preview is skipped.
  const Rect box{x1 + 1, top + 5, x2, bottom - 4};
  if (scene.renderClips && box.right > box.left) {
    ThumbnailView view;
    view.area = box;
    // The number of pixel columns hidden to the left of the view. A part starting at tick 100 in a
    // view starting at 200 skips the width of 100 ticks; one that starts inside the view skips
    // none.
    view.firstColumn = song.TicksToPixels(static_cast<int32_t>(std::max<int64_t>(viewStart - start, 0)));
    view.centreY = top + ScreenLayout::kRowHeight / 2;
    view.halfHeight = (ScreenLayout::kRowHeight - 10) / 2;
    scene.doc.thumbnails.Draw(surface, scene.doc.pool.Folder(), song, static_cast<int32_t>(part.clip), view);
  }
  // The caption starts one pixel after the part's true left edge, so a part half out of view shows its end.
  const int32_t captionX = TrackViewX(song, start) + 1;
  // A caption starting between x = 0 and the clip area is still drawn and trimmed by the glyph
  // clip below; one starting further left is left out.
  if (captionX < 0) return;
  char caption[160];
  const char* background = part.Selected() ? "800000" : "000000";
  if (scene.showLabels) {
    snprintf(caption, sizeof caption, "#FFFFFF|%s%02u #000000 %s", background, part.clip,
             scene.doc.thumbnails.LabelOf(static_cast<int32_t>(part.clip)).c_str());
  } else {
    snprintf(caption, sizeof caption, "#FFFFFF|%s%02u", background, part.clip);
  }
  // Keeps a long caption inside its own part, so it does not run over the neighbour or the row
  // headers.
  const ScopedGlyphClip glyphs(Rect{x1, top + 4, x2 + 1, bottom - 3});
  DrawText(FontSmall, surface, captionX, top + 5, caption, kWhite, 0);
}

void DrawFreeSpace(Surface& surface, const TrackViewScene& scene) {
  const int32_t y = scene.layout.RowsBottom();
  FillRect(surface, 0, y, 59, y + 13, 0x0000);
  if (scene.totalKiB > 0) {
    // Multiplied in 64 bits, since 58 times a 32-bit KiB count can overflow: 100,000,000 KiB
    // already gives 5.8 billion. With half the space free the width is 29, filling x = 1 to 29. A
    // total of 0 skips the bar and the division.
    const int64_t width = int64_t{58} * scene.freeKiB / scene.totalKiB;
    FillRect(surface, 1, y + 1, 1 + static_cast<int32_t>(width) - 1, y + 12, kFreeSpaceBar);
  }
  char text[32];
  snprintf(text, sizeof text, "#FFFFFF%ldMb", static_cast<long>(scene.freeKiB / 1024));
  const ScopedGlyphClip glyphs(Rect{0, y, 60, y + 14});
  DrawText(FontSmall, surface, 3, y + 1, text, kWhite, 0);
}
}  // namespace

int32_t RulerX(const SongPosition& song, int64_t tick, int32_t left) {
  // Far outside the view the x only has to stay far outside the screen.
  const int64_t offset = std::clamp<int64_t>(tick - song.ViewStart(), INT32_MIN / 64, INT32_MAX / 64);
  // The clamp above also makes this cast safe from wrapping: distances beyond about 33.5 million
  // ticks either way are held at that limit.
  return left + song.TicksToPixels(static_cast<int32_t>(offset));
}

int32_t TrackViewX(const SongPosition& song, int64_t tick) {
  return RulerX(song, tick, ScreenLayout::kClipAreaLeft);
}

void DrawRuler(Surface& surface, const RulerScene& scene) {
  const ScreenLayout& layout = scene.layout;
  const SongPosition& song = scene.song;
  const int32_t right = layout.width - ScreenLayout::kRightBand - 1;
  const int32_t ticksPerBeat = song.TicksPerBeat();
  // One beat more than needed is taken on each side, and the x test in the loop drops what falls
  // outside. With 480 ticks per beat and a view from 1000 to 3000, the beats run from 1 to 7.
  const int32_t firstBeat = std::max(song.ViewStart() / ticksPerBeat - 1, 0);
  const int32_t lastBeat = (song.ViewStart() + song.VisibleTicks()) / ticksPerBeat + 1;
  // At least 1, because the bar test below takes the remainder by this value.
  const int32_t beatsPerBar = std::max(song.BeatsPerBar(), 1);
  const Rect clip{scene.left, 0, right + 1, layout.height};
  const ScopedGlyphClip glyphs(clip);
  const auto xOf = [&](int64_t tick) { return RulerX(song, tick, scene.left); };
  for (int32_t beat = firstBeat; beat <= lastBeat; ++beat) {
    const int32_t x = xOf(beat * ticksPerBeat);
    if (x < scene.left || x > right) continue;
    const bool bar = beat % beatsPerBar == 0;
    // Both lengths end at the same height: 80 + 7 and 84 + 3 are both 87. Bars just reach higher.
    DrawVLine(surface, x, bar ? 80 : 84, bar ? 7 : 3, kRulerTick);
    if (!bar) continue;
    DrawVLine(surface, x, ScreenLayout::kRowsTop, layout.RowsBottom() - ScreenLayout::kRowsTop - 1, kBarLine);
    DrawText(FontSmall, surface, x + 2, ScreenLayout::kRulerTop, song.RulerLabel(beat), kWhite, 0);
  }
  // The loop range: a band along the ruler's top, tagged at both ends.
  if (song.LoopStart() != song.LoopEnd()) {
    // The two loop points may be stored in either order, hence min and max. When the whole range
    // lies outside the view, limiting it leaves from greater than to, and no band is drawn.
    const int32_t from = std::max(xOf(std::min(song.LoopStart(), song.LoopEnd())), clip.left);
    const int32_t to = std::min(xOf(std::max(song.LoopStart(), song.LoopEnd())), right);
    if (from <= to) FillRect(surface, from, 74, to, 76, song.LoopEnabled() ? kLoopOn : kLoopOff);
  }
  // Equal loop points have no band but still get their tags, both on the same spot.
  for (int32_t tick : {song.LoopStart(), song.LoopEnd()}) {
    const int32_t x = xOf(tick);
    if (x >= clip.left && x <= right) DrawStripCell(scene.markerImages, surface, x - 3, 78, kLoopTag, 0);
  }
  if (!scene.markers) return;
  for (int32_t i = 0; i < scene.markers->Count(); ++i) {
    const int32_t x = xOf(scene.markers->Marker(i));
    if (x >= clip.left && x <= right) DrawStripCell(scene.markerImages, surface, x - 3, 78, kMarkerTriangle, 0);
  }
}


void DrawParts(Surface& surface, const TrackViewScene& scene, bool selectedOnly) {
  const Arrangement& arrangement = scene.doc.arrangement;
  for (int32_t i = 0; i < arrangement.PartCount(); ++i) {
    const PartRecord& part = arrangement.Part(i);
    // Parts of length 0 stay in the list but are not drawn.
    if (part.length == 0 || (selectedOnly && !part.Selected())) continue;
    DrawPart(surface, scene, part);
  }
}

void DrawTrackView(Surface& surface, const TrackViewScene& scene, const EngineSnapshot& engine) {
  DrawText(FontMedium, surface, 5, 18, scene.doc.song.PositionText().text, kWhite, 0);
  DrawRuler(surface, scene);
  DrawRowHeaders(surface, scene, engine);
  DrawParts(surface, scene, false);
  // The cursor follows the engine's displayTick. It comes after the parts so that it lies over
  // them, and is left out when it falls outside the clip area.
  const int32_t x = TrackViewX(scene.doc.song, engine.displayTick);
  if (x >= ScreenLayout::kClipAreaLeft && x <= ClipAreaRight(scene.layout))
    DrawVLine(surface, x, ScreenLayout::kRowsTop, scene.layout.RowsBottom() - ScreenLayout::kRowsTop - 1,
              kPlayCursorColour);
  DrawFreeSpace(surface, scene);
}
