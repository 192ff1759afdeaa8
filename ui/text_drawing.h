#pragma once
#include <cstdint>
#include <string_view>

#include "platform/surface.h"
#include "ui/font.h"

// Draws the text with its colour markup (ui/markup.h) at (x, y), the top-left corner of the first line; a
// carriage return starts the next line one font height lower at x. A negative x centres each line on the
// surface, a negative y centres the line band. `alpha` fades the glyphs (0 full strength, 31 invisible).
// A coloured font ignores the markup and draws its glyphs as they are (alpha 0..32 blends them). The text
// colour in force at the end is kept in font.lastColour, so a text drawn line by line can carry it on.
void DrawText(Font& font, Surface& surface, int32_t x, int32_t y, std::string_view text, Colour colour,
              int alpha);
