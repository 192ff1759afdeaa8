/*
 * Turns picture data into RGB565 surfaces in a chain: a resource gives bytes, the bytes a bitmap,
 * the bitmap a surface. A failure at one step comes out as null.
 */
#include "ui/images.h"

#include "platform/rgb565.h"

SurfacePtr BitmapToSurface(const Bitmap& bitmap) {
  SurfacePtr surface = CreateBitmapSurface(bitmap.width, bitmap.height);
  if (!surface) return nullptr;
  const uint8_t* rgb = bitmap.rgb.data();
  for (int32_t y = 0; y < bitmap.height; ++y) {
    Colour* row = surface->Row(y);
    // The source pointer runs on from row to row, so the bitmap's rows must be packed at 3 bytes
    // per pixel without padding.
    for (int32_t x = 0; x < bitmap.width; ++x, rgb += 3) row[x] = Rgb565(rgb[0], rgb[1], rgb[2]);
  }
  return surface;
}

SurfacePtr DecodeImageBytes(std::span<const uint8_t> bytes) {
  const std::optional<Bitmap> bitmap = DecodeBitmap(bytes);
  return bitmap ? BitmapToSurface(*bitmap) : nullptr;
}

SurfacePtr LoadImageResource(int32_t id, ResourceType type, const ResourceModule* module) {
  const Resource* resource = FindResource(module, type, id);
  if (!resource && type != kBitmapResource) resource = FindResource(module, kBitmapResource, id);
  return resource ? DecodeImageBytes(resource->bytes) : nullptr;
}
