#pragma once
#include <cstdint>

// The whole factor the window shows the screen at: `forced` (VANTREL_SCALE) when it names one from 1 to 16;
// otherwise the largest factor at which the window, with room for its title bar, fits the desktop's usable
// area, and at least 1. The area is in the desktop's own units: on a desktop that scales its windows these
// are its logical pixels, and the window is drawn at the display's full density within them.
int32_t WindowScale(int32_t screenWidth, int32_t screenHeight, int32_t usableWidth, int32_t usableHeight,
                    const char* forced);
