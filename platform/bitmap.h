#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A decoded picture: 8-bit red, green and blue triples (with opacity: quadruples), rows top to bottom.
struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgb;
};

// Decodes a BMP, PNG or JPEG file image held in memory. Nothing when the bytes do not decode or the picture
// is larger than a surface may be.
std::optional<Bitmap> DecodeBitmap(std::span<const uint8_t> bytes);
// The same with each pixel's opacity after its colour (red, green, blue, alpha); pictures without one are
// opaque. For the window's icon.
std::optional<Bitmap> DecodeBitmapWithAlpha(std::span<const uint8_t> bytes);
