#pragma once
// Safe forms of the unclipped primitives, for widgets and boxes that may reach past a surface edge (a knob
// scrolled half out of view, a dialog taller than a small screen). Inside the surface they draw exactly as
// the primitives do.
#include <cstdint>

#include "platform/surface.h"

// The gradient as FillGradient draws it over the whole rectangle, showing only the part on the surface.
void FillGradientClipped(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, Colour a,
                         Colour b, bool vertical);
// BlitMasked limited to the destination; source and mask must hold the whole width x height block.
void BlitMaskedClipped(Surface& destination, int32_t x, int32_t y, int32_t width, int32_t height,
                       const Surface& source, int32_t sourceX, int32_t sourceY, int32_t maskX, int32_t maskY,
                       const Surface& mask);
// DrawLineAA when the line and the pixels beside it lie on the surface; nothing otherwise.
void DrawLineAAClipped(Surface& surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour);
