#pragma once
// The level meters of the main screen: horizontal bars on a 100 dB scale and the record page's needles.
#include <array>
#include <cstdint>

#include "platform/surface.h"
#include "ui/primitives.h"

// The 16 colours of the bar from left to right, taken from the meter palette picture.
using MeterScale = std::array<Colour, 16>;
// The palette picture's 16 columns; a spread from green to red when the picture is missing.
MeterScale LoadMeterScale();

// The lit share of a bar for a peak of 0..32767: 1 + 0.2 log10(peak / 32767), nothing at 0, full at 0 dB.
double MeterShare(int32_t peak);
// The bar at (x, y), width x height: lit pixels coloured by position, every third one dark.
void DrawLevelMeter(Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height, int32_t peak,
                    const MeterScale& scale);

// The end of a needle 35 pixels long from (centreX, centreY) for a peak of 0..32767: from 225 degrees at
// -86 dB and below to 315 degrees at 0 dB, with y growing downwards.
Point NeedleEnd(int32_t centreX, int32_t centreY, int32_t peak);
