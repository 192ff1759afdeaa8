/*
 * Turns a fixed table of 8-bit RGB entries into the packed colours each track keeps. Set works out
 * both RGB565 values once and stores them beside the index, so the per-track getters only read
 * arrays.
 */
#include "project/track_colours.h"

#include <algorithm>

namespace {
struct Rgb {
  uint8_t red, green, blue;
};

constexpr Rgb kPalette[TrackColours::kPaletteSize] = {
    {0x60, 0x70, 0x84}, {0xE7, 0x6B, 0x4A}, {0xEF, 0x94, 0x52}, {0xF7, 0xB5, 0x5A}, {0xFF, 0xF7, 0x6B},
    {0xAD, 0xD7, 0x6B}, {0x84, 0xC6, 0x6B}, {0x4A, 0xAD, 0x6B}, {0x4A, 0xB5, 0xAD}, {0x4A, 0xB5, 0xE7},
    {0x5A, 0x84, 0xBD}, {0x63, 0x63, 0xA5}, {0x63, 0x4A, 0x8C}, {0x8C, 0x52, 0x8C}, {0xAD, 0x5A, 0x94},
    {0xE7, 0x6B, 0x94}, {0xE7, 0x6B, 0x73}};

uint16_t ToRgb565(int32_t red, int32_t green, int32_t blue) {
  // Masking drops the low bits that would spill into the neighbouring field: E7 6B 4A gives E000 +
  // 340 + 9 = E349.
  return static_cast<uint16_t>((red & 0xF8) * 256 + (green & 0xFC) * 8 + blue / 8);
}

int32_t Brighter(int32_t component) {
  // Multiplying first in 32 bits keeps the fraction until the division: 107 gives 133, while 231
  // gives 288, held to 255.
  return std::min(component * 5 / 4, 255);
}
}  // namespace

// The index is not checked here; Set does so before calling.
uint16_t TrackColours::PaletteColour(int32_t paletteIndex) {
  const Rgb& entry = kPalette[paletteIndex];
  return ToRgb565(entry.red, entry.green, entry.blue);
}

uint32_t TrackColours::PaletteRgb(int32_t paletteIndex) {
  const Rgb& entry = kPalette[paletteIndex];
  return static_cast<uint32_t>(entry.red << 16 | entry.green << 8 | entry.blue);
}

uint16_t TrackColours::BrightPaletteColour(int32_t paletteIndex) {
  const Rgb& entry = kPalette[paletteIndex];
  return ToRgb565(Brighter(entry.red), Brighter(entry.green), Brighter(entry.blue));
}

bool TrackColours::Set(int32_t track, int32_t paletteIndex) {
  // Both arguments are tested before the first write, so a refused call cannot leave the three
  // arrays disagreeing.
  if (track < 0 || track >= kEntries || paletteIndex < 0 || paletteIndex >= kPaletteSize) return false;
  index_[track] = static_cast<uint16_t>(paletteIndex);
  colour_[track] = PaletteColour(paletteIndex);
  bright_[track] = BrightPaletteColour(paletteIndex);
  return true;
}

void TrackColours::Reset() {
  // The constructor relies on this to give the arrays their first values.
  for (int32_t track = 0; track < kEntries; ++track) Set(track, 0);
}
