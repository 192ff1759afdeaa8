/*
 * Paints the still picture behind a page into a new memory surface, which passes to the caller. A
 * gradient covers the whole surface first, the bands go over it, and pages 0 and 1 get the ruler
 * and track rows on top. Later fills cover earlier ones, so the order matters.
 */
#include "app/page_backgrounds.h"

#include "ui/primitives.h"

namespace {
constexpr Colour kPanelTop = 0x2145;
constexpr Colour kPanelBottom = 0x0862;
constexpr Colour kTransportBand = 0x10A2;
constexpr Colour kTabBand = 0x0841;
constexpr int32_t kTransportTop = 44;
constexpr int32_t kTransportHeight = 30;

// The rows under the ruler, with the header column left of x = headerRight + 1.
void DrawRows(Surface& surface, const ScreenLayout& layout, int32_t headerRight) {
  const int32_t right = layout.width - 1;
  FillRect(surface, 0, ScreenLayout::kRulerTop, right, ScreenLayout::kRulerBottom, kRulerBand);
  for (int32_t row = 0; row < layout.visibleTracks; ++row) {
    const int32_t top = layout.RowTop(row);
    // Rectangle edges are inclusive: row 0 covers y 89 to 114 and row 1 starts at 115.
    const int32_t bottom = top + ScreenLayout::kRowHeight - 1;
    // headerRight is the header's last pixel. With 60, the clip area starts at x 61, as
    // TrackViewHit tests it.
    FillRect(surface, 0, top, headerRight, bottom, kHeaderColumn);
    FillRect(surface, headerRight + 1, top, right, bottom, row % 2 == 0 ? kRowEven : kRowOdd);
    // Drawn after the fills, which would otherwise hide it.
    DrawHLine(surface, 0, bottom, right, 0x0841);
  }
  DrawVLine(surface, headerRight, ScreenLayout::kRulerTop, layout.RowsBottom() - ScreenLayout::kRulerTop,
            0x0841);
}
}  // namespace

SurfacePtr MakePageBackground(int32_t page, const ScreenLayout& layout) {
  SurfacePtr surface = CreateMemorySurface(layout.width, layout.height);
  // A surface that could not be made is handed back empty, so the caller has to check for it.
  if (!surface) return surface;
  FillGradient(*surface, 0, 0, layout.width, layout.height, kPanelTop, kPanelBottom, true);
  FillRect(*surface, 0, 0, layout.width - 1, kTransportTop - 1, kTopBand);
  FillRect(*surface, 0, kTransportTop, layout.width - 1, kTransportTop + kTransportHeight - 1,
           kTransportBand);
  FillRect(*surface, 0, layout.TabBarTop(), layout.width - 1, layout.height - 1, kTabBand);
  // The track view and the wave editor share the rows; the editor's header is its left edge region.
  if (page == 0) DrawRows(*surface, layout, 60);
  if (page == 1) DrawRows(*surface, layout, 20);
  return surface;
}
