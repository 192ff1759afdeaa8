/*
 * Works out the layout for a display size and the track view region under a pen point, keeping no
 * state.
 */
#include "app/screen_layout.h"

#include <algorithm>

ScreenLayout LayoutFor(int32_t width, int32_t height) {
  ScreenLayout layout;
  layout.width = width;
  layout.height = height;
  // At a height of 320, 190 pixels remain for rows and 190 / 26 gives 7. The clamp keeps one row
  // even on a tiny display.
  layout.visibleTracks = std::clamp((height - 130) / ScreenLayout::kRowHeight, 1, ScreenLayout::kMaxTracks);
  layout.visibleStrips = std::clamp(width / 40, 1, ScreenLayout::kMaxStrips);
  layout.displayMode = width < height ? 0 : width == height ? 2 : 1;
  return layout;
}

TrackViewRegion TrackViewHit(const ScreenLayout& layout, int32_t x, int32_t y) {
  const int32_t rightEdge = layout.width - ScreenLayout::kRightBand;
  if (y >= ScreenLayout::kRulerTop && y <= ScreenLayout::kRulerBottom) {
    if (x < ScreenLayout::kClipAreaLeft) return TrackViewRegion::kRulerLeftEdge;
    if (x >= rightEdge) return TrackViewRegion::kRulerRightEdge;
    return TrackViewRegion::kRuler;
  }
  if (y < 90 || y >= layout.RowsBottom()) return TrackViewRegion::kNone;
  if (x > 60 && x < rightEdge) return TrackViewRegion::kClipArea;
  if (x < 20) return TrackViewRegion::kTrackNumber;
  if (x <= 60) return TrackViewRegion::kTrackHeader;
  // Only points at or beyond rightEdge remain, since the tests above took the rest.
  return TrackViewRegion::kRightEdge;
}
