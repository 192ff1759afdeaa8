/*
 * Fills and draws straight into a surface's pixels. Rectangles and horizontal and vertical lines
 * include their end coordinates and pull them back to the surface's edge through Clamp, while
 * circles drop what falls outside their clip area. The gradient and the anti-aliased line make no
 * bounds test, so their callers must keep them inside the surface. Frames are built from the
 * horizontal and vertical lines, and blended shades come from Mix with weights that add up to 32.
 */
#include "ui/primitives.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "ui/blend.h"

namespace {

bool IsEmpty(const Surface& surface) {
  return surface.width <= 0 || surface.height <= 0;
}

// Limits a coordinate to 0..size-1; 64-bit so that x + length cannot overflow on the way.
int32_t Clamp(int64_t value, int32_t size) {
  // The upper limit must not fall below 0, so size has to be at least 1; callers turn empty
  // surfaces away with IsEmpty first.
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, size - 1));
}

// The gradient colour of position i out of n: almost `a` at 0, exactly `b` at n - 1.
Colour GradientShade(Colour a, Colour b, int64_t i, int64_t n) {
  // For n = 4 the weights of `a` are 24, 16, 8 and 0; for n = 64 they start at 31. A single
  // position is all `b`.
  const int weight = static_cast<int>((n - 1 - i) * 32 / n);
  return Mix(a, weight, b, 32 - weight);
}

// Fills row y from x1 to x2 inclusive where it lies inside `area` (already within the surface).
void FillSpan(Surface& surface, const Rect& area, int64_t y, int64_t x1, int64_t x2, Colour colour) {
  if (y < area.top || y >= area.bottom) return;
  const int64_t from = std::max<int64_t>(x1, area.left);
  const int64_t to = std::min<int64_t>(x2 + 1, area.right);
  Colour* row = surface.Row(static_cast<int32_t>(y));
  if (from < to) std::fill(row + from, row + to, colour);
}

void PlotInside(Surface& surface, const Rect& area, int64_t x, int64_t y, Colour colour) {
  if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
    PutPixel(surface, static_cast<int32_t>(x), static_cast<int32_t>(y), colour);
  }
}

// Steps the major axis from `from` up to `to` (exclusive) with the minor coordinate in 8.8 fixed point,
// blending the pixel on the line and the one after it on the minor axis by the fraction's top five bits.
void WalkAntialiased(Surface& surface, int32_t from, int32_t to, int32_t minor, int32_t step, Colour colour,
                     bool steep) {
  for (int32_t major = from; major < to; ++major, minor += step) {
    // A minor of 640 is 2.5: the line is at 2 and the fraction is 16, so pixel 2 takes 16 parts in
    // 32 of the colour and pixel 3 takes 17.
    const int fraction = (minor >> 3) & 31;
    const int32_t at = minor >> 8;
    Colour& onLine = steep ? surface.Row(major)[at] : surface.Row(at)[major];
    // This pixel is written even when the fraction is 0, so the surface needs one more row or
    // column after the line.
    Colour& beside = steep ? surface.Row(major)[at + 1] : surface.Row(at + 1)[major];
    onLine = Mix(colour, 32 - fraction, onLine, fraction);
    beside = Mix(beside, 31 - fraction, colour, fraction + 1);
  }
}

}  // namespace

void FillSurface(Surface& surface, Colour colour) {
  if (IsEmpty(surface)) return;
  if (surface.OwnsWholeRows()) {
    // Rows are contiguous, so the whole block (padding included) is one run.
    std::fill_n(surface.pixels, surface.Bytes() / sizeof(Colour), colour);
    return;
  }
  for (int32_t y = 0; y < surface.height; ++y) std::fill_n(surface.Row(y), surface.width, colour);
}

void FillRect(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour,
              int transparency) {
  if (x2 < x1 || y2 < y1 || IsEmpty(surface)) return;
  const int32_t left = Clamp(x1, surface.width), right = Clamp(x2, surface.width) + 1;
  const int32_t top = Clamp(y1, surface.height), bottom = Clamp(y2, surface.height);
  // Transparency 8 gives 23 parts of the colour to 9 of what is there already; 31 leaves the
  // pixels as they are.
  const int weight = 31 - std::clamp(transparency, 0, 31);
  for (int32_t y = top; y <= bottom; ++y) {
    Colour* row = surface.Row(y);
    // Mixing at weight 31 would still let one part in 32 through, so an opaque fill goes round it.
    if (weight == 31) {
      std::fill(row + left, row + right, colour);
    } else {
      for (int32_t x = left; x < right; ++x) row[x] = Mix(colour, weight, row[x], 32 - weight);
    }
  }
}

void FillGradient(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, Colour a, Colour b,
                  bool vertical) {
  if (width <= 0 || height <= 0) return;
  if (vertical) {
    for (int32_t r = 0; r < height; ++r)
      std::fill_n(surface.Row(y + r) + x, width, GradientShade(a, b, r, height));
    return;
  }
  // All rows of a horizontal gradient are alike, so one is shaded and then copied.
  std::vector<Colour> line(static_cast<size_t>(width));
  for (int32_t i = 0; i < width; ++i) line[i] = GradientShade(a, b, i, width);
  for (int32_t r = 0; r < height; ++r)
    std::memcpy(surface.Row(y + r) + x, line.data(), line.size() * sizeof(Colour));
}

void DrawHLine(Surface& surface, int32_t x, int32_t y, int32_t length, Colour colour) {
  if (length < 0 || IsEmpty(surface)) return;
  Colour* row = surface.Row(Clamp(y, surface.height));
  // The length counts steps, not pixels: x = 10 with length 3 fills 10 to 13, and length 0 sets
  // one pixel.
  std::fill(row + Clamp(x, surface.width), row + Clamp(int64_t{x} + length, surface.width) + 1, colour);
}

void DrawVLine(Surface& surface, int32_t x, int32_t y, int32_t length, Colour colour) {
  if (length < 0 || IsEmpty(surface)) return;
  const int32_t column = Clamp(x, surface.width);
  const int32_t bottom = Clamp(int64_t{y} + length, surface.height);
  for (int32_t row = Clamp(y, surface.height); row <= bottom; ++row) surface.Row(row)[column] = colour;
}

void DrawFrame(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour) {
  DrawBevelFrame(surface, x1, y1, x2, y2, colour, colour);
}

void DrawBevelFrame(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour light,
                    Colour dark) {
  DrawHLine(surface, x1, y1, x2 - x1, light);
  DrawVLine(surface, x1, y1, y2 - y1, light);
  // The dark sides come last and so take the top right and bottom left corners.
  DrawHLine(surface, x1, y2, x2 - x1, dark);
  DrawVLine(surface, x2, y1, y2 - y1, dark);
}

void DrawLine(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour) {
  // Starting from the upper end gives the same pixels whichever end the caller names first.
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  const int64_t steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return;
  // 16.16 fixed point along the longer axis. From (0, 0) to (4, 2) there are 4 steps of 1 and 0.5,
  // so y runs 0, 0, 1, 1, 2.
  const int64_t stepX = dx * 65536 / steps, stepY = dy * 65536 / steps;
  int64_t x = int64_t{x1} * 65536, y = int64_t{y1} * 65536;
  for (int64_t i = 0; i <= steps; ++i, x += stepX, y += stepY) {
    PutPixel(surface, static_cast<int32_t>(x >> 16), static_cast<int32_t>(y >> 16), colour);
  }
}

void DrawPolyline(Surface& surface, const Point* points, int count, Colour colour) {
  for (int i = 1; i < count; ++i)
    DrawLine(surface, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour);
}

void DrawCircle(Surface& surface, int32_t cx, int32_t cy, int32_t radius, Colour colour, bool filled,
                const Rect& clip) {
  if (radius < 0) return;
  // A clip rectangle larger than the surface must not let pixels escape it.
  const Rect area{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, surface.width),
                  std::min(clip.bottom, surface.height)};
  // The loop below walks one eighth of the circle. This mirrors its point into the other eighths
  // or, when filled, draws the four rows that join the mirrored points.
  const auto plot = [&](int64_t x, int64_t y) {
    if (filled) {
      FillSpan(surface, area, cy + y, cx - x, cx + x, colour);
      FillSpan(surface, area, cy - y, cx - x, cx + x, colour);
      FillSpan(surface, area, cy + x, cx - y, cx + y, colour);
      FillSpan(surface, area, cy - x, cx - y, cx + y, colour);
      return;
    }
    for (const int64_t sx : {x, -x}) {
      for (const int64_t sy : {y, -y}) {
        PlotInside(surface, area, cx + sx, cy + sy, colour);
        PlotInside(surface, area, cx + sy, cy + sx, colour);
      }
    }
  };
  int64_t x = 0, y = radius, d = 3 - 2 * int64_t{radius};
  while (x < y) {
    plot(x, y);
    // The sign of d decides whether y drops. It is updated from the x and y just plotted, so this
    // has to come before either of them moves.
    if (d < 0) {
      d += 4 * x + 6;
    } else {
      d += 4 * (x - y) + 10;
      --y;
    }
    ++x;
  }
  // The loop stops short of the diagonal: radius 3 plots (0, 3) and (1, 3) there and (2, 2) here.
  // Radius 0 skips the loop and sets the centre pixel.
  if (x == y) plot(x, y);
}

void DrawLineAA(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour) {
  const int32_t dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 && dy == 0) return;  // nothing to step along
  if (std::abs(dx) <= std::abs(dy)) {
    // Exchanging the ends flips both signs, so the step holds after the swap too. Here dy cannot
    // be 0, since dx would then be 0 as well. From (0, 0) to (2, 4) the step is 128, half a pixel
    // per row.
    const int32_t step = dx * 256 / dy;
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    WalkAntialiased(surface, y1, y2, x1 * 256, step, colour, true);
  } else {
    const int32_t step = dy * 256 / dx;
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    // The end is exclusive, so the column of the right-hand end point is not drawn.
    WalkAntialiased(surface, x1, x2, y1 * 256, step, colour, false);
  }
}
