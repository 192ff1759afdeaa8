#pragma once
#include <cstdint>
#include <memory>

// A 16-bit RGB565 colour: bits 15-11 red, 10-5 green, 4-0 blue.
using Colour = uint16_t;

// A rectangular image of Colour pixels; rows run top to bottom, `pitch` bytes apart
// (width * 2 rounded up to a multiple of 4).
struct Surface {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t pitch = 0;
  Colour* pixels = nullptr;
  bool ownsPixels = false;

  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  Colour* Row(int32_t y) { return reinterpret_cast<Colour*>(reinterpret_cast<uint8_t*>(pixels) + y * pitch); }
  const Colour* Row(int32_t y) const {
    return reinterpret_cast<const Colour*>(reinterpret_cast<const uint8_t*>(pixels) + y * pitch);
  }
  size_t Bytes() const { return static_cast<size_t>(pitch) * static_cast<size_t>(height); }
  // Whether all Bytes() from `pixels`, row padding included, are this surface's own, so they can be filled or
  // copied as one block. Not so for one that borrows its pixels: a view into another surface's rectangle
  // (ui/surface_view.h) has the parent's pixels between its rows.
  bool OwnsWholeRows() const { return ownsPixels; }
};

using SurfacePtr = std::unique_ptr<Surface>;

uint32_t SurfacePitch(int32_t width);

// A surface with its own pixel memory (cleared to 0), or null when the size is not positive or memory runs
// out.
SurfacePtr CreateMemorySurface(int32_t width, int32_t height);
// The same here: there is no separate device context to reach the pixels through.
SurfacePtr CreateBitmapSurface(int32_t width, int32_t height);
