#pragma once
#include <array>
#include <cstdint>

#include "platform/resources.h"
#include "platform/surface.h"

// A bitmap font: its glyphs side by side in one row of `image`, each as wide as its advance and as high as
// the font. Coverage fonts hold a 5-bit coverage in each pixel's low bits and are drawn in any colour; a
// coloured font (top-left image pixel not black) is drawn as it is, with that pixel's colour transparent.
struct Font {
  uint8_t glyphCount = 0;
  uint8_t height = 0;                   // line height and glyph height
  uint8_t sourceRow = 0;                // image row where the glyphs start
  std::array<uint16_t, 256> offset{};   // image column of each character code's glyph
  std::array<uint16_t, 256> advance{};  // 0 for characters without a glyph: neither drawn nor advancing
  Colour lastColour = 0;                // the text colour in force when the last DrawText ended
  Colour keyColour = 0;                 // 0 for coverage fonts
  SurfacePtr image;                     // null when the font could not be loaded: it draws nothing
};

extern Font FontLarge;
extern Font FontMedium;
extern Font FontSmall;

// Reads the "SYSFONT" resource `id` of the module (null: the program's own): a 32-bit offset T, the glyph
// image as a BMP file up to T, then at T the glyph count N, the height and N pairs of character code and
// advance. False when the resource is missing or malformed (the font is left empty) or its image does not
// decode (the font keeps its widths but draws nothing).
bool LoadFont(Font& font, const ResourceModule* module, int32_t id);

// Start-up: resources 3, 2 and 1 into FontSmall, FontMedium and FontLarge; false when any fails.
bool LoadFonts();
// Program end: destroys the three glyph images.
void ReleaseFonts();
