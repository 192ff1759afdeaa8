/*
 * Represents shapes and paints as functions of a point and turns them into RGB565 pixels by
 * sampling. The combining functions wrap the shapes they are given in a new closure that holds its
 * own copies, so a shape can outlive its arguments. Fill measures each pixel's coverage, asks the
 * paint for one colour at the pixel's centre and blends it in, so later fills lie over earlier
 * ones. KeyOutside uses the same coverage as a yes-or-no test and belongs after the fills, before
 * PutCell copies the finished cell into its strip.
 */
#include "tools/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/rgb565.h"
#include "ui/blend.h"
#include "ui/blit.h"
#include "ui/primitives.h"
#include "ui/surface_ops.h"

namespace {

// Samples per axis. The 16 per pixel give coverage in sixteenths, which Blend's 32 weight steps
// represent exactly.
constexpr int kSamples = 4;

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Projects p onto the line and clamps to the ends, which is what rounds a stroke's caps: from (0,
// 0) to (4, 0), the point (6, 0) gives t = 1.5, clamped to 1, and distance 2. A segment of no
// length counts as the point a, avoiding a division by zero.
float SegmentDistance(Vec p, Vec a, Vec b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  const float t = length2 > 0 ? Clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2) : 0.0f;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Clockwise from twelve o'clock, 0..360.
float AngleOf(float dx, float dy) {
  // The swapped arguments and negated dy put zero at the top with y growing downwards: (1, 0)
  // gives 90, and (-1, 0) gives -90, returned as 270.
  float degrees = std::atan2(dx, -dy) * 180.0f / std::numbers::pi_v<float>;
  return degrees < 0 ? degrees + 360.0f : degrees;
}

// A 4 x 4 ordered dither threshold, 0..1.
float Threshold(float x, float y) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const int column = static_cast<int>(std::floor(x)) & 3, row = static_cast<int>(std::floor(y)) & 3;
  // The half keeps thresholds between 1/32 and 31/32, so a value exactly on a step stays there.
  return (kBayer[row][column] + 0.5f) / 16;
}

// Mixes the 8-bit expansions of a and b, then rounds each channel to its RGB565 step by an ordered dither,
// so that gentle gradients do not band.
Colour DitheredBlend(Colour a, Colour b, float t, float x, float y) {
  const Rgb ca = ColourToRGB(a), cb = ColourToRGB(b);
  const float threshold = Threshold(x, y);
  const auto channel = [&](uint8_t from, uint8_t to, float step) {
    // Counts in channel steps: 100 with step 8 is 12.5, so half of the thresholds lift it to 13
    // (104) and the others leave 12 (96). The clamp matters at the top, where 255 can round up to
    // 256, too large for a byte.
    const float value = (from + (to - from) * t) / step + threshold;
    return static_cast<uint8_t>(std::clamp(std::floor(value) * step, 0.0f, 255.0f));
  };
  return Rgb565(channel(ca.red, cb.red, 8), channel(ca.green, cb.green, 4), channel(ca.blue, cb.blue, 8));
}

}  // namespace

Shape Circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Shape RoundedRect(float left, float top, float right, float bottom, float radius) {
  return [=](float x, float y) {
    if (x < left || x > right || y < top || y > bottom) return false;
    // The nearest point of the rectangle inset by the radius; only in the corners does it differ
    // from (x, y) on both axes. The radius must not exceed half the shorter side, or the clamp
    // bounds would cross.
    const float nx = std::clamp(x, left + radius, right - radius);
    const float ny = std::clamp(y, top + radius, bottom - radius);
    return (x - nx) * (x - nx) + (y - ny) * (y - ny) <= radius * radius;
  };
}

Shape Capsule(Vec a, Vec b, float halfWidth) {
  return [=](float x, float y) { return SegmentDistance({x, y}, a, b) <= halfWidth; };
}

Shape Polyline(const std::vector<Vec>& points, float halfWidth) {
  return [=](float x, float y) {
    for (size_t i = 1; i < points.size(); ++i) {
      if (SegmentDistance({x, y}, points[i - 1], points[i]) <= halfWidth) return true;
    }
    return false;
  };
}

Shape Polygon(std::vector<Vec> points) {
  return [points = std::move(points)](float x, float y) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec a = points[i], b = points[j];
      // Even-odd rule: each edge crossed to the right of the point flips the result. Comparing
      // both ends with the same strict test counts a shared vertex consistently and skips
      // horizontal edges, which would divide by zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}

Shape ArcBand(float cx, float cy, float inner, float outer, float fromDegrees, float toDegrees) {
  return [=](float x, float y) {
    const float d = std::hypot(x - cx, y - cy);
    if (d < inner || d > outer) return false;
    // Raising the angle to at least the start lets a band pass twelve o'clock: from 225 to 495, an
    // angle of 30 becomes 390 and is inside.
    float angle = AngleOf(x - cx, y - cy);
    while (angle < fromDegrees) angle += 360.0f;
    return angle <= toDegrees;
  };
}

Shape Union(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) || b(x, y); };
}

Shape Minus(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

Shape Offset(Shape shape, float dx, float dy) {
  return [=](float x, float y) { return shape(x - dx, y - dy); };
}

Shape Mirror(Shape shape, float cx) {
  return [=](float x, float y) { return shape(2 * cx - x, y); };
}

Shape Turn(Shape shape, float cx, float cy, int quarterTurns) {
  return [=](float x, float y) {
    float dx = x - cx, dy = y - cy;
    // Turning the shape clockwise means looking up each point turned anticlockwise.
    for (int i = 0; i < (quarterTurns % 4 + 4) % 4; ++i) {
      const float t = dx;
      dx = dy;
      dy = -t;
    }
    return shape(cx + dx, cy + dy);
  };
}

Paint Solid(Colour colour) {
  return [=](float, float) { return colour; };
}

Paint VerticalGradient(float y0, Colour top, float y1, Colour bottom) {
  return [=](float x, float y) { return DitheredBlend(top, bottom, Clamp01((y - y0) / (y1 - y0)), x, y); };
}

Paint HorizontalGradient(float x0, Colour left, float x1, Colour right) {
  return [=](float x, float y) { return DitheredBlend(left, right, Clamp01((x - x0) / (x1 - x0)), x, y); };
}

Paint RadialGradient(float cx, float cy, float radius, Colour centre, Colour edge) {
  return [=](float x, float y) {
    return DitheredBlend(centre, edge, Clamp01(std::hypot(x - cx, y - cy) / radius), x, y);
  };
}

float Coverage(const Shape& shape, int32_t x, int32_t y) {
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      inside += shape(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples) ? 1 : 0;
    }
  }
  return static_cast<float>(inside) / (kSamples * kSamples);
}

void Fill(Surface& surface, const Shape& shape, const Paint& paint) {
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) {
      const float coverage = Coverage(shape, x, y);
      if (coverage <= 0) continue;
      Colour& pixel = surface.Row(y)[x];
      // One paint sample per pixel also means one dither threshold per pixel.
      pixel = Blend(pixel, paint(x + 0.5f, y + 0.5f), coverage);
    }
  }
}

void Fill(Surface& surface, const Shape& shape, Colour colour) {
  Fill(surface, shape, Solid(colour));
}

Colour Blend(Colour a, Colour b, float amount) {
  // An amount of 0.3 is 9.6 of 32, rounded to 10 parts of b and 22 of a.
  const int weight = static_cast<int>(std::lround(Clamp01(amount) * 32));
  return Mix(b, weight, a, 32 - weight);
}

void KeyOutside(Surface& surface, const Shape& silhouette, Colour key) {
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) {
      // A pixel exactly half covered is kept.
      if (Coverage(silhouette, x, y) < 0.5f) surface.Row(y)[x] = key;
    }
  }
}

SurfacePtr FilledSurface(int32_t width, int32_t height, Colour colour) {
  SurfacePtr surface = CreateMemorySurface(width, height);
  FillSurface(*surface, colour);
  return surface;
}

void PutCell(Surface& strip, const Surface& cell, int32_t column, int32_t row) {
  // The position is counted in this cell's own size, so cells sharing a strip must be equally
  // large: a 48 x 22 cell at column 2, row 1 goes to (96, 22).
  BlitOpaque(strip, column * cell.width, row * cell.height, cell.width, cell.height, cell, 0, 0);
}

Vec PointAt(float cx, float cy, float radius, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return {cx + radius * std::sin(radians), cy - radius * std::cos(radians)};
}
