#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/surface.h"

// The built-in 8 x 16 font, used where no Font is given: 16 rows per character code 0..255, top first, bit 7
// the leftmost pixel. It holds the printable characters 32..126; the other codes are blank.
extern const uint8_t kFixedFont[4096];

// Draws each character at 8-pixel steps, setting the pixels of its glyph. x = -1 centres the text
// horizontally and y = -1 places it at (height - 8) / 2. Drawing ends at the first glyph that does not lie
// wholly inside the surface.
void DrawTextFixed(Surface& surface, int32_t x, int32_t y, std::string_view text, Colour colour);

// The length of the first line within `limit` pixels, every character 8 wide: up to and including a carriage
// return, else after the last space, else as much as fits. Never 0 for a non-empty text.
size_t WrapTextFixed(std::string_view text, int32_t limit);
