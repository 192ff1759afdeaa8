#pragma once
#include <map>
#include <string>

#include "platform/surface.h"

// A surface as text, one character per pixel and rows separated by spaces: legend entries first, then
// '.' for 0, '1'..'9' for those values and '?' for anything else. Keeps pixel expectations readable.
inline std::string Picture(const Surface& surface, const std::map<Colour, char>& legend = {}) {
  std::string text;
  for (int32_t y = 0; y < surface.height; ++y) {
    if (y > 0) text += ' ';
    for (int32_t x = 0; x < surface.width; ++x) {
      const Colour c = surface.Row(y)[x];
      const auto entry = legend.find(c);
      if (entry != legend.end()) {
        text += entry->second;
      } else {
        text += c == 0 ? '.' : c <= 9 ? static_cast<char>('0' + c) : '?';
      }
    }
  }
  return text;
}

// A surface whose pixels are 1, 2, 3, ... row by row.
inline SurfacePtr NumberedSurface(int32_t width, int32_t height) {
  SurfacePtr surface = CreateMemorySurface(width, height);
  Colour next = 1;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) surface->Row(y)[x] = next++;
  }
  return surface;
}
