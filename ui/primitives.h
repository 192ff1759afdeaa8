#pragma once
#include <cstdint>

#include "platform/surface.h"

// Right and bottom are exclusive.
struct Rect {
  int32_t left, top, right, bottom;
};

struct Point {
  int32_t x, y;
};

// "Clamped" primitives limit every coordinate to the surface, so a shape reaching past an edge is drawn up to
// it and one wholly outside lands on the nearest edge row or column. "Unclipped" ones trust the caller to
// keep every pixel inside the surface.

// Every pixel of every row, padding included where the surface owns its rows (a view's end at its width).
void FillSurface(Surface& surface, Colour colour);
// Inclusive corners, clamped. Transparency 0..31: 0 paints the colour, otherwise each pixel moves
// (31 - transparency) / 32 of the way towards it. Nothing when x2 < x1 or y2 < y1.
void FillRect(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour,
              int transparency = 0);
// Unclipped. Runs from almost `a` at the left (top when vertical) to exactly `b` at the right (bottom).
void FillGradient(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, Colour a, Colour b,
                  bool vertical);

// Unclipped.
inline void PutPixel(Surface& surface, int32_t x, int32_t y, Colour colour) {
  surface.Row(y)[x] = colour;
}
inline Colour GetPixel(const Surface& surface, int32_t x, int32_t y) {
  return surface.Row(y)[x];
}

// length + 1 pixels from (x, y), clamped; nothing when length is negative.
void DrawHLine(Surface& surface, int32_t x, int32_t y, int32_t length, Colour colour);
void DrawVLine(Surface& surface, int32_t x, int32_t y, int32_t length, Colour colour);
// The four edges of the inclusive rectangle, each clamped.
void DrawFrame(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour);
// Top and left edges in `light`, then bottom and right edges in `dark`.
void DrawBevelFrame(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour light,
                    Colour dark);

// Unclipped. Sets max(|dx|, |dy|) + 1 pixels stepping in 16.16 fixed point from the upper end point; a line
// from a point to itself draws nothing.
void DrawLine(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour);
// DrawLine between consecutive points.
void DrawPolyline(Surface& surface, const Point* points, int count, Colour colour);
// Midpoint circle, outline or filled, limited to `clip` and to the surface. Radius 0 is the centre pixel;
// a negative radius draws nothing.
void DrawCircle(Surface& surface, int32_t cx, int32_t cy, int32_t radius, Colour colour, bool filled,
                const Rect& clip);
// Unclipped anti-aliased line: two blended pixels per step along the major axis, the last step excluded.
// The pixel beside the line (right of it, or below) is written too, so it must lie inside the surface.
void DrawLineAA(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour);
