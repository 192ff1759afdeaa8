#pragma once
// The pictures behind each page, drawn once per display size: the page's bands and panels, over which the
// content and the controls are drawn every tick.
#include <cstdint>

#include "app/screen_layout.h"
#include "platform/surface.h"

// Colours of the track view's bands, shared with its drawing.
inline constexpr Colour kTopBand = 0x18E4;
inline constexpr Colour kRulerBand = 0x4A69;
inline constexpr Colour kRowEven = 0x2966;
inline constexpr Colour kRowOdd = 0x3187;
inline constexpr Colour kHeaderColumn = 0x2104;

SurfacePtr MakePageBackground(int32_t page, const ScreenLayout& layout);
