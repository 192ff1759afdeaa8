// Knob strips: 63 square frames stacked top to bottom, turning from seven o'clock (frame 0) to five o'clock
// (frame 62), and their masks.
#include <algorithm>
#include <cmath>

#include "tools/interface_style.h"
#include "tools/pictures.h"

using namespace style;

namespace {

constexpr int kFrames = 63;
constexpr float kFirstAngle = 210, kSweep = 300;  // degrees clockwise from twelve o'clock

// The parts of a knob of `size` pixels: a value arc around a round body with a pointer.
struct KnobGeometry {
  float centre, outer, inner, body;

  explicit KnobGeometry(int32_t size)
      : centre(size / 2.0f),
        outer(size / 2.0f - 0.5f),
        inner(outer - std::max(2.2f, size * 0.085f)),
        body(inner - std::max(1.3f, size * 0.055f)) {}

  Shape Track(float extra = 0) const {
    return ArcBand(centre, centre, inner - extra, outer + extra, kFirstAngle - extra * 4,
                   kFirstAngle + kSweep + extra * 4);
  }
  Shape Body(float extra = 0) const { return Circle(centre, centre, body + extra); }
};

float FrameAngle(int frame) {
  return kFirstAngle + kSweep * static_cast<float>(frame) / (kFrames - 1);
}

// One frame. The edge colours reach a pixel past the mask's edge, so partly covered mask pixels blend the
// knob's own colour (not a background) into what lies under it.
SurfacePtr KnobFrame(const KnobGeometry& k, int32_t size, int frame) {
  const float c = k.centre;
  SurfacePtr cell = FilledSurface(size, size, 0);
  const Colour track = Rgb565(72, 80, 94);
  Fill(*cell, k.Track(1), track);
  Fill(*cell, k.Track(), track);
  const float angle = FrameAngle(frame);
  if (frame > 0) {
    Fill(*cell, ArcBand(c, c, k.inner - 1, k.outer + 1, kFirstAngle, angle), kAccent);
    Fill(*cell, ArcBand(c, c, k.inner, k.outer, kFirstAngle, angle), kAccent);
  }
  Fill(*cell, k.Body(1), Rgb565(12, 14, 18));
  Fill(*cell, k.Body(), Rgb565(12, 14, 18));
  Fill(*cell, k.Body(-1), VerticalGradient(c - k.body, Rgb565(92, 100, 114), c + k.body, Rgb565(34, 38, 45)));
  Fill(*cell, Circle(c, c, k.body * 0.72f),
       VerticalGradient(c - k.body, Rgb565(44, 49, 58), c + k.body, Rgb565(62, 68, 80)));
  const float width = std::max(0.9f, size * 0.036f);
  Fill(*cell, Capsule(PointAt(c, c, k.body * 0.3f, angle), PointAt(c, c, k.body - 1.8f, angle), width),
       kWhite);
  return cell;
}

// Mask levels: white inside, black outside, and the edge's coverage as a blue-only level 1..30, which the
// masked blit blends by.
SurfacePtr KnobMask(const KnobGeometry& k, int32_t size) {
  SurfacePtr cell = CreateMemorySurface(size, size);
  const Shape knob = Union(k.Body(), k.Track());
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      const int level = static_cast<int>(std::lround(Coverage(knob, x, y) * 31));
      cell->Row(y)[x] = level >= 31 ? Colour{0xFFFF} : static_cast<Colour>(level);
    }
  }
  return cell;
}

}  // namespace

SurfacePtr DrawKnobStrip(int32_t size) {
  const KnobGeometry geometry(size);
  SurfacePtr strip = CreateMemorySurface(size, size * kFrames);
  for (int frame = 0; frame < kFrames; ++frame) PutCell(*strip, *KnobFrame(geometry, size, frame), 0, frame);
  return strip;
}

SurfacePtr DrawKnobMaskStrip(int32_t size) {
  const KnobGeometry geometry(size);
  SurfacePtr strip = CreateMemorySurface(size, size * kFrames);
  const SurfacePtr mask = KnobMask(geometry, size);
  for (int frame = 0; frame < kFrames; ++frame) PutCell(*strip, *mask, 0, frame);
  return strip;
}
