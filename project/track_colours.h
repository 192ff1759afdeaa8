#pragma once
// Per-track part colours taken from a fixed palette, each with a brighter variant for highlights.
#include <array>
#include <cstdint>

class TrackColours {
 public:
  // Twelve tracks and one entry that belongs to no track.
  static constexpr int32_t kEntries = 13;
  static constexpr int32_t kPaletteSize = 17;

  TrackColours() { Reset(); }

  // Stores the palette index and both colours; false (nothing changed) when the track or index is out of
  // range.
  bool Set(int32_t track, int32_t paletteIndex);
  // Every entry takes palette index 0.
  void Reset();

  // RGB565 colours and the palette index of `track` (0..12).
  uint16_t Colour(int32_t track) const { return colour_[track]; }
  uint16_t Bright(int32_t track) const { return bright_[track]; }
  int32_t Index(int32_t track) const { return index_[track]; }

  // Palette entry 0..16 as RGB565, plain and with each component scaled by 1.25 (capped at 255).
  static uint16_t PaletteColour(int32_t paletteIndex);
  static uint16_t BrightPaletteColour(int32_t paletteIndex);
  // Palette entry 0..16 as 0xRRGGBB.
  static uint32_t PaletteRgb(int32_t paletteIndex);

 private:
  std::array<uint16_t, kEntries> colour_;
  std::array<uint16_t, kEntries> bright_;
  std::array<uint16_t, kEntries> index_;
};
