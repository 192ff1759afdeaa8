/*
 * Turns an image file held in memory into packed 8-bit pixels through stb_image; both public
 * functions share Decode and differ only in the channel count they ask for.
 */
#include "platform/bitmap.h"

#include <climits>

#include <stb/stb_image.h>

namespace {

constexpr int kLargestSide = 16384;  // the largest surface; checked before any pixel memory is taken

std::optional<Bitmap> Decode(std::span<const uint8_t> bytes, int channels) {
  // The library takes the length as an int, so longer input is refused before the cast.
  if (bytes.empty() || bytes.size() > INT_MAX) return std::nullopt;
  const auto size = static_cast<int>(bytes.size());
  int width = 0, height = 0, stored = 0;
  if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &stored)) return std::nullopt;
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &stored, channels);
  if (!pixels) return std::nullopt;
  Bitmap bitmap{width, height, {}};
  // The buffer holds the requested channels, not the stored ones: 2 x 2 pixels with 4 channels
  // give 16 bytes.
  bitmap.rgb.assign(pixels, pixels + static_cast<size_t>(width) * height * channels);
  stbi_image_free(pixels);
  return bitmap;
}

}  // namespace

std::optional<Bitmap> DecodeBitmap(std::span<const uint8_t> bytes) {
  return Decode(bytes, 3);
}

std::optional<Bitmap> DecodeBitmapWithAlpha(std::span<const uint8_t> bytes) {
  return Decode(bytes, 4);
}
