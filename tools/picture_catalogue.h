#pragma once
#include <cstdint>
#include <span>

#include "platform/surface.h"

// How a picture's transparent pixels are told apart.
enum class PictureKey {
  kNone,     // opaque
  kMagenta,  // 0xF81F (248, 0, 248)
  kBlack,    // 0
  kMask,     // a knob strip drawn through its mask strip
  kIsMask,   // a knob mask strip: white where the knob is, black elsewhere
};

// Every picture of the program's resources, as the generator draws it and the program cuts it into cells.
struct PictureEntry {
  int32_t id;
  const char* file;  // under assets/pictures/; ".bmp" for bitmaps, ".png" for the compressed type "GIF"
  int32_t width, height;
  int32_t columns, rows;
  PictureKey key;
  int32_t maskId;  // knob strips: the mask strip's id
  const char* content;
};

std::span<const PictureEntry> PictureCatalogue();

inline constexpr Colour kMagentaKey = 0xF81F;
