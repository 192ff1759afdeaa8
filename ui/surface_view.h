#pragma once
// A surface that looks into a rectangle of another one, for drawing a region of the screen in its own
// coordinates: what is drawn at (x, y) lands at the rectangle's left + x, top + y in the parent, and no
// primitive, text or blit reaches outside the rectangle. It takes the place of a clip or translation kept
// in a global: the view lasts as long as its scope.
#include "platform/surface.h"
#include "ui/primitives.h"

// The view shares the parent's pixels and pitch and owns nothing: it must never outlive the surface it looks
// into, nor that surface's pixel memory. Clamping primitives clamp to the view's edges, a negative position
// given to DrawText centres within the view, and GlyphClip, when set, is read in the view's coordinates.
class SurfaceView : public Surface {
 public:
  // The rectangle is cut to the parent; one that lies wholly outside it, or is empty, gives an empty view.
  SurfaceView(Surface& parent, const Rect& area);

  // Where the rectangle's own (0, 0) lies in the view: (0, 0), unless the rectangle starts left of or above
  // the parent, whose edge the view then starts at.
  Point Origin() const { return origin_; }

 private:
  Point origin_ = {0, 0};
};
