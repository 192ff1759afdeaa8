#include "ui/fixed_font.h"

#include <gtest/gtest.h>

#include "tests/ui/font_fixture.h"

namespace {

constexpr Colour kInk = 0x07E0;

// Whether the glyph of `c` drawn at (left, top) shows exactly its table bits.
bool ShowsGlyph(const Surface& surface, int32_t left, int32_t top, char c) {
  for (int32_t r = 0; r < 16; ++r) {
    for (int32_t b = 0; b < 8; ++b) {
      const bool bit = kFixedFont[static_cast<unsigned char>(c) * 16 + r] & (0x80 >> b);
      if (surface.Row(top + r)[left + b] != (bit ? kInk : 0)) return false;
    }
  }
  return true;
}

int32_t InkedPixels(const Surface& surface) {
  int32_t count = 0;
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) count += surface.Row(y)[x] != 0;
  }
  return count;
}

TEST(FixedFontTest, ThePrintableCharactersHaveGlyphs) {
  for (int code = 0; code < 256; ++code) {
    int bits = 0;
    for (int r = 0; r < 16; ++r) bits += kFixedFont[code * 16 + r] != 0;
    EXPECT_EQ(bits > 0, code > 32 && code < 127) << "code " << code;
  }
}

TEST(FixedFontTest, DrawsGlyphsAtEightPixelStepsAndStopsAtTheFirstThatDoesNotFit) {
  SurfacePtr surface = CreateMemorySurface(20, 16);
  DrawTextFixed(*surface, 0, 0, "AB", kInk);
  EXPECT_TRUE(ShowsGlyph(*surface, 0, 0, 'A'));
  EXPECT_TRUE(ShowsGlyph(*surface, 8, 0, 'B'));

  // The third glyph would cross the right edge: it and all after it are left out.
  surface = CreateMemorySurface(20, 16);
  DrawTextFixed(*surface, 0, 0, ExactText("HHHH"), kInk);
  const int32_t twoGlyphs = InkedPixels(*surface);
  surface = CreateMemorySurface(20, 16);
  DrawTextFixed(*surface, 0, 0, "HH", kInk);
  EXPECT_EQ(InkedPixels(*surface), twoGlyphs);

  // Nothing inside a surface too low for a glyph, or left of it.
  surface = CreateMemorySurface(20, 16);
  DrawTextFixed(*surface, 0, 1, "H", kInk);
  DrawTextFixed(*surface, -8, 0, "HH", kInk);
  EXPECT_EQ(InkedPixels(*surface), 0);
}

TEST(FixedFontTest, MinusOnePlacesTheTextInTheMiddle) {
  SurfacePtr surface = CreateMemorySurface(20, 30);
  DrawTextFixed(*surface, -1, -1, "AB", kInk);  // x = (20 - 16) / 2, y = (30 - 8) / 2
  EXPECT_TRUE(ShowsGlyph(*surface, 2, 11, 'A'));
  EXPECT_TRUE(ShowsGlyph(*surface, 10, 11, 'B'));
}

TEST(FixedFontTest, WrapTextFixedCountsEightPixelsACharacter) {
  struct Case {
    const char* text;
    int32_t limit;
    size_t expected;
  } cases[] = {
      {"", 8, 0},          {"abc", 100, 3}, {"abc def ghi", 40, 4},  // after the last space
      {"abcdefgh", 24, 2},                                           // no space: cut where it stopped
      {"ab\rcd", 100, 3},  {"abc", 8, 1},  // not even one character fits: one all the same
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapTextFixed(ExactText(c.text), c.limit), c.expected)
        << '"' << c.text << "\" limit " << c.limit;
  }
}

}  // namespace
