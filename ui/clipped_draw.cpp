/*
 * Draws shapes that may cross a surface's edge, in three ways: a gradient is made whole off screen
 * and copied, a masked blit is cut down to the part that shows, and a line is drawn entirely or
 * not at all.
 */
#include "ui/clipped_draw.h"

#include <algorithm>

#include "ui/blit.h"
#include "ui/primitives.h"

namespace {

bool Inside(const Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height) {
  // Widened to 64 bits so that a large position plus size can't overflow and pass as inside.
  return x >= 0 && y >= 0 && int64_t{x} + width <= surface.width && int64_t{y} + height <= surface.height;
}

}  // namespace

void FillGradientClipped(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, Colour a,
                         Colour b, bool vertical) {
  if (width <= 0 || height <= 0) return;
  if (Inside(surface, x, y, width, height)) {
    FillGradient(surface, x, y, width, height, a, b, vertical);
    return;
  }
  // Drawn whole off screen, so the shades match those of an unclipped gradient, then copied in part.
  if (SurfacePtr whole = CreateMemorySurface(width, height)) {
    // If the off-screen surface can't be made, nothing is drawn.
    FillGradient(*whole, 0, 0, width, height, a, b, vertical);
    BlitOpaque(surface, x, y, width, height, *whole, 0, 0);
  }
}

void BlitMaskedClipped(Surface& destination, int32_t x, int32_t y, int32_t width, int32_t height,
                       const Surface& source, int32_t sourceX, int32_t sourceY, int32_t maskX, int32_t maskY,
                       const Surface& mask) {
  // Offsets into the block: 40 wide at x -10 gives left 10, so 30 pixels go to x 0, read from
  // sourceX + 10. Source and mask shift alike, which keeps them aligned.
  const int32_t left = std::max(0, -x);
  const int32_t top = std::max(0, -y);
  const int32_t right = std::min(width, destination.width - x);
  const int32_t bottom = std::min(height, destination.height - y);
  if (left >= right || top >= bottom) return;
  BlitMasked(destination, x + left, y + top, right - left, bottom - top, source, sourceX + left,
             sourceY + top, maskX + left, maskY + top, mask);
}

void DrawLineAAClipped(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour) {
  const int32_t left = std::min(x1, x2), top = std::min(y1, y2);
  // One more pixel each way: the line also writes the pixel beside it.
  if (!Inside(surface, left, top, std::max(x1, x2) - left + 2, std::max(y1, y2) - top + 2)) return;
  DrawLineAA(surface, x1, y1, x2, y2, colour);
}
