#include "ui/text_drawing.h"

#include <gtest/gtest.h>

#include "tests/ui/font_fixture.h"
#include "tests/ui/surface_picture.h"
#include "ui/blend.h"
#include "ui/blit.h"
#include "ui/lookup_tables.h"
#include "ui/markup.h"
#include "ui/primitives.h"

namespace {

constexpr Colour kWhite = 0xFFFF, kGrey = 0x8410, kMagenta = 0xF81F;

// Full coverage moves a pixel 31/32 of the way to the ink.
Colour Ink(Colour ink, Colour over) {
  return Mix(ink, 31, over, 1);
}

// White, red, navy and black ink over black or grey; grey; red and magenta as they are.
const std::map<Colour, char> kLegend{{Ink(kWhite, 0), 'W'},
                                     {Ink(kWhite, kGrey), 'W'},
                                     {Ink(0xF800, 0), 'R'},
                                     {Ink(0xF800, kGrey), 'R'},
                                     {Ink(0x0010, kGrey), 'N'},
                                     {Ink(0, kGrey), 'k'},
                                     {kGrey, 'g'},
                                     {0xF800, 'r'},
                                     {kMagenta, 'm'}};

// One row high: "a", "o", "x", "1", "2" 2 pixels wide, "b" 3, "#" 4, space 2 (blank).
Font DrawingFont(Rgb8 ink = {248, 248, 248}, Rgb8 paper = {0, 0, 0}) {
  const std::vector<uint8_t> resource = MakeBlockFont(
      {{' ', 2}, {'a', 2}, {'b', 3}, {'o', 2}, {'x', 2}, {'1', 2}, {'2', 2}, {'#', 4}}, 1, ink, paper);
  const Resource resources[] = {{"SYSFONT", 1, resource}};
  const ResourceModule module{resources};
  Font font;
  EXPECT_TRUE(LoadFont(font, &module, 1));
  return font;
}

class TextDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildLookupTables(); }
  void TearDown() override { TextBackground = 0; }

  // The text drawn in white at (0, 0) on a grey row.
  std::string Drawn(Font& font, std::string_view text, int32_t width = 16) {
    SurfacePtr surface = CreateMemorySurface(width, 1);
    FillSurface(*surface, kGrey);
    DrawText(font, *surface, 0, 0, text, kWhite, 0);
    return Picture(*surface, kLegend);
  }
};

TEST_F(TextDrawingTest, MarkupChangesColourAndPaintsBackgrounds) {
  Font font = DrawingFont();
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"ab", "WgWWgggggggggggg"},
      {"#FF0000a", "Rggggggggggggggg"},
      {"a#FF0000a", "WgRggggggggggggg"},
      {"##1", "WWWgWggggggggggg"},         // two number signs draw one
      {"^o  a^x  a", "NgWggggggggggggg"},  // navy, then back to the given colour
      {"a a", "WgggWggggggggggg"},         // a space advances without painting
      {"|000000a a", "W...W.gggggggggg"},  // over a background the whole cell is painted, spaces too
      // The number boxed white on black, the space after it painted, the name black without background.
      {"#FFFFFF|00000012 #000000 ab", "W.W...ggkgkkgggg"},
      {"a&=a", "WgWggggggggggggg"},   // no glyph: neither drawn nor advancing
      {"ab#12", "WgWWgWWWgWgWgggg"},  // a code cut by the end of the text is drawn as text
      {"a|1", "WgWggggggggggggg"},
      {"^o", "Wggggggggggggggg"},
  };
  for (const Case& c : cases) {
    TextBackground = 0;
    EXPECT_EQ(Drawn(font, ExactText(c.text), 16), c.expected) << '"' << c.text << '"';
  }
}

TEST_F(TextDrawingTest, CarriageReturnsStartLinesAndNegativeCoordinatesCentre) {
  Font font = DrawingFont();
  SurfacePtr surface = CreateMemorySurface(8, 3);
  DrawText(font, *surface, 1, 0, "ab\rb", kWhite, 0);
  EXPECT_EQ(Picture(*surface, kLegend), ".W.WW... .WW..... ........");

  surface = CreateMemorySurface(8, 3);
  DrawText(font, *surface, -1, -1, "a\r#FF0000ab", kWhite, 0);  // each line centred by its own width
  EXPECT_EQ(Picture(*surface, kLegend), "........ ...W.... .R.RR...");
}

TEST_F(TextDrawingTest, TheFinalColourIsKeptForTheNextLine) {
  Font font = DrawingFont();
  SurfacePtr surface = CreateMemorySurface(8, 1);
  DrawText(font, *surface, 0, 0, "a#FF0000a", kWhite, 0);
  EXPECT_EQ(font.lastColour, 0xF800);
  DrawText(font, *surface, 0, 0, "a^o  a", kWhite, 0);
  EXPECT_EQ(font.lastColour, 0x0010);
  DrawText(font, *surface, 0, 0, "", kGrey, 0);
  EXPECT_EQ(font.lastColour, kGrey);
}

TEST_F(TextDrawingTest, ColouredFontsDrawTheirGlyphsAsTheyAre) {
  Font font = DrawingFont({255, 0, 0}, {255, 0, 255});
  ASSERT_EQ(font.keyColour, kMagenta);
  // Magenta stays transparent and the given colour is unused; no markup is read.
  EXPECT_EQ(Drawn(font, "a b"), "rgggrrgggggggggg");
  EXPECT_EQ(Drawn(font, "#1#1#1a", 24), "rrrgrgrrrgrgrrrgrgrggggg");

  // A non-zero alpha blends the glyphs: half of red over grey.
  SurfacePtr surface = CreateMemorySurface(2, 1);
  FillSurface(*surface, kGrey);
  DrawText(font, *surface, 0, 0, "a", kWhite, 16);
  EXPECT_EQ(surface->Row(0)[0], Mix(0xF800, 16, kGrey, 16));
  EXPECT_EQ(surface->Row(0)[1], kGrey);
}

}  // namespace

TEST(MarkupLiteral, NamesShowAsTheyAreWithoutStartingACode) {
  EXPECT_EQ(MarkupLiteral("take #00FF00"), "take ##00FF00");
  EXPECT_EQ(MarkupLiteral("a|b^c\rd"), "a?b?c?d");
  EXPECT_EQ(MarkupLiteral("/home/me/Songs"), "/home/me/Songs");
  // What the literal shows is the name itself: every "##" reads back as one "#".
  const std::string shown = MarkupLiteral("#FF0000");
  EXPECT_EQ(ReadMarkup(shown, 0).kind, MarkupElement::kCharacter);
  EXPECT_EQ(ReadMarkup(shown, 0).character, '#');
}
