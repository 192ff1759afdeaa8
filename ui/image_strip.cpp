/*
 * Divides a picture into equal cells and draws one of them. The strip only points to the picture,
 * which must outlive it.
 */
#include "ui/image_strip.h"

#include <algorithm>

#include "ui/blit.h"

void MakeImageStrip(ImageStrip& strip, const Surface* image, int32_t columns, int32_t rows, Colour key) {
  strip.image = image;
  strip.cellWidth = image ? image->width / std::max(columns, 1) : 0;
  strip.cellHeight = image ? image->height / std::max(rows, 1) : 0;
  strip.key = key;
}

void DrawStripCell(const ImageStrip& strip, Surface& destination, int32_t x, int32_t y, int32_t column,
                   int32_t row) {
  if (!strip.image || strip.image->height <= 0) return;
  // In a one-row strip 20 pixels high, row 1 gives 20 % 20 = 0, the same face as row 0.
  const int64_t sourceY = int64_t{row} * strip.cellHeight % strip.image->height;
  Blit(destination, x, y, strip.cellWidth, strip.cellHeight, *strip.image, column * strip.cellWidth,
       static_cast<int32_t>(sourceY), 0, strip.key, BlitKeyed);
}
