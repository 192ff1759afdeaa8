/*
 * Copies, clones, crops and presents surfaces, fades the display from one picture to another and
 * converts colours. CopySurface picks the method that fits the two surfaces, and cloning,
 * presenting and fading build on it. Display work runs between a successful BeginFrame and
 * Present, with the back buffer tested for null in between.
 */
#include "ui/surface_ops.h"

#include <cstdio>
#include <cstring>

#include "ui/blit.h"

namespace {

bool SameSize(const Surface& a, const Surface& b) {
  return a.width == b.width && a.height == b.height;
}

}  // namespace

void CopySurface(Surface& destination, const Surface& source) {
  if (!SameSize(destination, source)) {
    BlitStretched(destination, source, 0, 0, destination.width, destination.height, 0, 0, BlitCopy);
  } else if (destination.pitch == source.pitch && destination.OwnsWholeRows() && source.OwnsWholeRows()) {
    // One block copy covers row padding too, so it needs equal pitch and surfaces that own their
    // rows; the bytes past a view's width are not its own.
    std::memcpy(destination.pixels, source.pixels, source.Bytes());
  } else {
    BlitOpaque(destination, 0, 0, source.width, source.height, source, 0, 0);
  }
}

SurfacePtr CloneSurface(const Surface& source, int32_t width, int32_t height) {
  // Both sizes must be 0 to mean the source's own size; other sizes stretch the picture.
  const bool sameSize = width == 0 && height == 0;
  SurfacePtr clone = CreateMemorySurface(sameSize ? source.width : width, sameSize ? source.height : height);
  if (clone) CopySurface(*clone, source);
  return clone;
}

SurfacePtr CropSurface(const Surface& source, int32_t x, int32_t y, int32_t width, int32_t height) {
  SurfacePtr crop = CreateMemorySurface(width, height);
  // A plain copy: the crop must not be cut by a GlyphClip set for text around it.
  if (crop) BlitOpaque(*crop, 0, 0, width, height, source, x, y);
  return crop;
}

void PresentSurface(Display& display, const Surface& surface) {
  if (!display.BeginFrame()) return;
  if (Surface* backBuffer = display.BackBuffer()) CopySurface(*backBuffer, surface);
  display.Present(0);
}

SurfacePtr CaptureDisplay(Display& display, int32_t width, int32_t height) {
  if (!display.BeginFrame()) return nullptr;
  const Surface* backBuffer = display.BackBuffer();
  SurfacePtr capture = backBuffer ? CloneSurface(*backBuffer, width, height) : nullptr;
  // Present closes the begun frame even when no copy could be made.
  display.Present(0);
  return capture;
}

void FadeToSurface(Display& display, const Surface& surface, int durationMs) {
  SurfacePtr stretched;
  const Surface* target = &surface;
  if (surface.width != display.Width() || surface.height != display.Height()) {
    // Resizing once up front lets the loop blend pixel for pixel.
    stretched = CloneSurface(surface, display.Width(), display.Height());
    if (!stretched) return;
    target = stretched.get();
  }
  const SurfacePtr captured = CaptureDisplay(display, 0, 0);
  if (!captured) return;
  if (durationMs <= 0) {
    PresentSurface(display, *target);
    return;
  }
  TimeSource& time = display.Time();
  const uint32_t frameMs = static_cast<uint32_t>(durationMs / 32);
  // Alpha 32 shows the captured screen alone, 0 the target alone.
  for (int level = 32; level >= 0; level -= 2) {
    // Unsigned subtraction from this start stays right when the millisecond counter wraps.
    const uint32_t start = time.Milliseconds();
    if (display.BeginFrame()) {
      if (Surface* backBuffer = display.BackBuffer()) {
        // Each step starts again from the captured screen, so earlier blends do not pile up.
        CopySurface(*backBuffer, *captured);
        Blit(*backBuffer, 0, 0, target->width, target->height, *target, 0, 0, level, 0, BlitBlend);
      }
      display.Present(0);
    }
    while (time.Milliseconds() - start < frameMs) time.Sleep(1);
  }
}

Rgb ColourToRGB(Colour colour) {
  // Five bits of red, six of green and five of blue move to the top of their bytes with the low
  // bits zero, so 0xFFFF gives 248, 252, 248.
  return {static_cast<uint8_t>((colour >> 8) & 0xF8), static_cast<uint8_t>((colour >> 3) & 0xFC),
          static_cast<uint8_t>((colour & 31) * 8)};
}

std::string ColourToMarkup(Colour colour) {
  const Rgb rgb = ColourToRGB(colour);
  // Room for the hash sign, six digits and the terminator, as in #F8FCF8.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}
