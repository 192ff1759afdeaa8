/*
 * Builds a view by cutting the rectangle to the parent and pointing into the parent's own rows,
 * with no pixels copied.
 */
#include "ui/surface_view.h"

#include <algorithm>

SurfaceView::SurfaceView(Surface& parent, const Rect& area) {
  pitch = parent.pitch;
  const int32_t left = std::max(area.left, 0), top = std::max(area.top, 0);
  const int32_t right = std::min(area.right, parent.width), bottom = std::min(area.bottom, parent.height);
  if (left >= right || top >= bottom) return;
  width = right - left;
  height = bottom - top;
  pixels = parent.Row(top) + left;
  // An area starting at x -10 has left cut to 0, so the origin's x is -10.
  origin_ = {area.left - left, area.top - top};
}
