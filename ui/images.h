#pragma once
#include <cstdint>
#include <span>

#include "platform/bitmap.h"
#include "platform/resources.h"
#include "platform/surface.h"

// The decoded picture as a new RGB565 surface (the low bits of each channel dropped), or null when memory
// runs out.
SurfacePtr BitmapToSurface(const Bitmap& bitmap);

// A BMP, PNG or JPEG file image held in memory, decoded into a new surface; null when it does not decode.
SurfacePtr DecodeImageBytes(std::span<const uint8_t> bytes);

// The picture `id` of the module (null: the program's own). Bitmaps are kBitmapResource; for any other type
// (the program uses "GIF") a module without that resource gives its bitmap of the same id instead. Null when
// nothing could be loaded.
SurfacePtr LoadImageResource(int32_t id, ResourceType type, const ResourceModule* module = nullptr);
