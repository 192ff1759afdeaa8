#pragma once
// Where the main screen puts things for a display of W x H pixels, and what a point of the track view hits.
// Pure arithmetic, so every display size can be checked without drawing.
#include <cstdint>

struct ScreenLayout {
  static constexpr int32_t kMaxTracks = 12;
  static constexpr int32_t kMaxStrips = 13;
  static constexpr int32_t kRowsTop = 89;
  static constexpr int32_t kRowHeight = 26;
  static constexpr int32_t kClipAreaLeft = 61;
  static constexpr int32_t kRulerTop = 74;
  static constexpr int32_t kRulerBottom = 87;
  static constexpr int32_t kRightBand = 14;  // the vertical scroll bar and the right edge region
  static constexpr int32_t kTabHeight = 22;

  int32_t width = 0;
  int32_t height = 0;
  int32_t visibleTracks = 0;  // rows of the track view and the wave editor
  int32_t visibleStrips = 0;  // mixer strips
  int32_t displayMode = 0;    // 0 portrait, 1 landscape, 2 square

  int32_t RowTop(int32_t row) const { return kRowsTop + kRowHeight * row; }
  // The first pixel row under the track rows: the free-space bar, the zoom buttons and the scroll bar.
  int32_t RowsBottom() const { return RowTop(visibleTracks); }
  // The ruler's width on both song positions: the track view's and the wave editor's.
  int32_t TrackRulerWidth() const { return width - 76; }
  int32_t EditorRulerWidth() const { return width - 21; }
  int32_t TabBarTop() const { return height - kTabHeight; }
};

ScreenLayout LayoutFor(int32_t width, int32_t height);

// The regions of the track view in the order a pen point is tested.
enum class TrackViewRegion : int32_t {
  kNone = 0,
  kRuler = 1,
  kClipArea = 2,
  kTrackNumber = 3,
  kRulerLeftEdge = 4,
  kRulerRightEdge = 5,
  kTrackHeader = 6,
  kRightEdge = 7,
};
TrackViewRegion TrackViewHit(const ScreenLayout& layout, int32_t x, int32_t y);

// The screen row (0 at the top) of a y inside the rows.
inline int32_t RowAt(int32_t y) {
  return (y - ScreenLayout::kRowsTop) / ScreenLayout::kRowHeight;
}
