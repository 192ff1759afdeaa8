#pragma once
#include <functional>
#include <vector>

#include "platform/surface.h"

// Anti-aliased painting for the picture generators. A shape is an inside test on continuous coordinates
// (pixel (x, y) spans [x, x + 1) x [y, y + 1)); its coverage of a pixel is sampled 4 x 4 times.

struct Vec {
  float x, y;
};

using Shape = std::function<bool(float x, float y)>;
using Paint = std::function<Colour(float x, float y)>;

Shape Circle(float cx, float cy, float radius);
Shape RoundedRect(float left, float top, float right, float bottom, float radius);
// A stroke of half width `halfWidth` around the segment, with round ends.
Shape Capsule(Vec a, Vec b, float halfWidth);
Shape Polyline(const std::vector<Vec>& points, float halfWidth);
Shape Polygon(std::vector<Vec> points);
// The band between two radii over the angles from `fromDegrees` to `toDegrees`, measured clockwise from
// twelve o'clock.
Shape ArcBand(float cx, float cy, float inner, float outer, float fromDegrees, float toDegrees);
Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);
Shape Offset(Shape shape, float dx, float dy);
// The shape mirrored about the vertical line x = cx.
Shape Mirror(Shape shape, float cx);
// The shape turned clockwise by quarter turns about (cx, cy).
Shape Turn(Shape shape, float cx, float cy, int quarterTurns);

Paint Solid(Colour colour);
// From `top` at y0 to `bottom` at y1, clamped beyond.
// Gradients are dithered to hide the RGB565 steps.
Paint VerticalGradient(float y0, Colour top, float y1, Colour bottom);
Paint HorizontalGradient(float x0, Colour left, float x1, Colour right);
Paint RadialGradient(float cx, float cy, float radius, Colour centre, Colour edge);

// The share of the pixel inside the shape, 0..1.
float Coverage(const Shape& shape, int32_t x, int32_t y);
// Blends the paint into every pixel by the shape's coverage.
void Fill(Surface& surface, const Shape& shape, const Paint& paint);
void Fill(Surface& surface, const Shape& shape, Colour colour);
// The colour `amount` (0..1) of the way from a to b.
Colour Blend(Colour a, Colour b, float amount);
// Pixels less than half inside the silhouette become the key colour.
void KeyOutside(Surface& surface, const Shape& silhouette, Colour key);

// A new surface filled with one colour.
SurfacePtr FilledSurface(int32_t width, int32_t height, Colour colour);
// Copies a cell-sized surface into cell (column, row) of a strip.
void PutCell(Surface& strip, const Surface& cell, int32_t column, int32_t row);

// Degrees clockwise from twelve o'clock to a point `radius` from the centre.
Vec PointAt(float cx, float cy, float radius, float degrees);
