#pragma once
#include <cstdint>

#include "platform/surface.h"

// A picture cut into equal cells, addressed by (column, row). Buttons use row 0 for the pressed or "on" face
// and row 1 for the normal one.
struct ImageStrip {
  const Surface* image = nullptr;  // not owned; null when the picture is missing, and the strip draws nothing
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  Colour key = 0;  // transparent colour; kImageTransparencyKey for button faces
};

// Cells of image width / columns by image height / rows; counts below 1 count as 1.
void MakeImageStrip(ImageStrip& strip, const Surface* image, int32_t columns, int32_t rows, Colour key);

// Draws the cell with its key colour transparent. Rows wrap around the picture, so a one-row strip shows the
// same face in every row.
void DrawStripCell(const ImageStrip& strip, Surface& destination, int32_t x, int32_t y, int32_t column,
                   int32_t row);
