/*
 * Draws and measures text in the built-in font when no loaded Font is at hand. Both functions step
 * by the same fixed glyph width.
 */
#include "ui/fixed_font.h"

namespace {

constexpr int32_t kGlyphWidth = 8, kGlyphHeight = 16;

bool FitsInside(const Surface& surface, int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x + kGlyphWidth <= surface.width && y + kGlyphHeight <= surface.height;
}

}  // namespace

void DrawTextFixed(Surface& surface, int32_t x, int32_t y, std::string_view text, Colour colour) {
  // The arithmetic is 64-bit so that a very long text cannot overflow it. Ten characters centred
  // on a 64-pixel surface start at (64 - 80) / 2 = -8, so nothing is drawn.
  int64_t left = x == -1 ? (surface.width - kGlyphWidth * static_cast<int64_t>(text.size())) / 2 : x;
  const int32_t top = y == -1 ? (surface.height - 8) / 2 : y;
  for (const char c : text) {
    if (!FitsInside(surface, left, top)) return;
    const uint8_t* rows = kFixedFont + static_cast<unsigned char>(c) * kGlyphHeight;
    for (int32_t r = 0; r < kGlyphHeight; ++r) {
      Colour* pixel = surface.Row(top + r) + left;
      for (int32_t bit = 0; bit < kGlyphWidth; ++bit) {
        if (rows[r] & (0x80 >> bit)) pixel[bit] = colour;
      }
    }
    left += kGlyphWidth;
  }
}

size_t WrapTextFixed(std::string_view text, int32_t limit) {
  int64_t width = kGlyphWidth;
  size_t lastSpace = 0;
  size_t i = 0;
  for (; i < text.size() && width < limit; ++i, width += kGlyphWidth) {
    if (text[i] == '\r') return i + 1;
    if (text[i] == ' ') lastSpace = i + 1;
  }
  if (i == text.size()) return i;
  // "ab cd" with limit 33 stops at i = 4 and breaks after the space, returning 3.
  if (lastSpace > 0) return lastSpace;
  return i > 0 ? i : 1;
}
