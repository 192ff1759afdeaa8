#pragma once
#include <cstdint>
#include <string>

#include "platform/display.h"
#include "platform/surface.h"

// Same size: a block copy (row by row where a view is involved); otherwise the source is stretched over the
// whole destination.
void CopySurface(Surface& destination, const Surface& source);
// Width and height 0: a copy at the source's size; otherwise the source stretched to width x height.
// Null when memory runs out.
SurfacePtr CloneSurface(const Surface& source, int32_t width, int32_t height);
// A new surface holding the width x height rectangle of the source at (x, y); parts outside the source stay
// 0.
SurfacePtr CropSurface(const Surface& source, int32_t x, int32_t y, int32_t width, int32_t height);

// Shows the surface as one frame; one of another size is stretched to the display.
void PresentSurface(Display& display, const Surface& surface);
// The current back buffer as a new surface (stretched unless width and height are both 0); the frame is
// ended with a present. Null when the display cannot be drawn on or memory runs out.
SurfacePtr CaptureDisplay(Display& display, int32_t width, int32_t height);
// Cross-fades from what the display shows to the surface in 17 frames spread over the duration;
// a duration of 0 (or less) shows the surface at once.
void FadeToSurface(Display& display, const Surface& surface, int durationMs);

struct Rgb {
  uint8_t red, green, blue;
};
// 8-bit channels with the low bits 0 (white is 248, 252, 248).
Rgb ColourToRGB(Colour colour);
// "#RRGGBB" of ColourToRGB.
std::string ColourToMarkup(Colour colour);
