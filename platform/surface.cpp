/*
 * Allocates zeroed pixel images and frees them again. Both creators go through one routine, and
 * the destructor frees only pixels the surface owns.
 */
#include "platform/surface.h"

#include <cstdlib>
#include <new>

Surface::~Surface() {
  if (ownsPixels) std::free(pixels);
}

uint32_t SurfacePitch(int32_t width) {
  // Two bytes per pixel, rounded up to four: width 3 gives (6 + 3) & ~3 = 8.
  return (static_cast<uint32_t>(width) * 2 + 3) & ~3u;
}

SurfacePtr CreateMemorySurface(int32_t width, int32_t height) {
  constexpr int32_t kLimit = 16384;  // larger than any screen; keeps pitch * height far from overflow
  if (width <= 0 || height <= 0 || width > kLimit || height > kLimit) return nullptr;
  auto surface = std::unique_ptr<Surface>(new (std::nothrow) Surface);
  if (!surface) return nullptr;
  surface->width = width;
  surface->height = height;
  surface->pitch = SurfacePitch(width);
  surface->pixels = static_cast<Colour*>(std::calloc(surface->Bytes(), 1));
  if (!surface->pixels) return nullptr;
  // Set only once the allocation has succeeded.
  surface->ownsPixels = true;
  return surface;
}

SurfacePtr CreateBitmapSurface(int32_t width, int32_t height) {
  return CreateMemorySurface(width, height);
}
