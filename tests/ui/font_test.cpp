/*
 * Checks bitmap fonts in two ways: the three fonts of the program against tables of expected
 * heights and widths, and small fonts built in memory against the loader's rules. The first kind
 * calls LoadFonts, which fills the global Font objects, then reads their offsets, advances and
 * image pixels, or draws a sentence and measures the blank columns. The second kind passes a
 * hand-made resource module to LoadFont and looks at the resulting Font, for damaged resources
 * too. A shared fixture builds the lookup tables before each test and releases the fonts after it.
 */
#include "ui/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/font_fixture.h"
#include "ui/lookup_tables.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

namespace {

// Advance widths written as "A=13 B=13 ... space=7 digits=11 :=7"; a later entry overrides an earlier one.
std::array<int, 256> ParseAdvances(const std::string& table) {
  // Codes that the table does not name stay 0, so comparing all 256 entries also proves that a
  // font has no glyphs beyond the listed ones.
  std::array<int, 256> advances{};
  std::istringstream in(table);
  std::string entry;
  while (in >> entry) {
    const size_t equals = entry.rfind('=');
    const std::string name = entry.substr(0, equals);
    const int width = std::stoi(entry.substr(equals + 1));
    if (name == "space") {
      advances[' '] = width;
    } else if (name == "digits") {
      // One width for all ten digits. An exception has to follow it in the table: "digits=5 1=3"
      // leaves '1' at 3, while the reverse order would give 5.
      for (char d = '0'; d <= '9'; ++d) advances[static_cast<unsigned char>(d)] = width;
    } else {
      advances[static_cast<unsigned char>(name[0])] = width;
    }
  }
  return advances;
}

// The pointer refers to a global font, so its contents are valid to compare once LoadFonts has
// succeeded and until ReleaseFonts runs.
struct ProgramFont {
  const char* name;
  Font* font;
  uint8_t height;
  const char* advances;
};

const ProgramFont kProgramFonts[] = {
    {"large", &FontLarge, 25,
     "A=13 B=13 C=13 D=14 E=12 F=11 G=14 H=14 I=8 J=9 K=12 L=10 M=16 N=14 O=15 P=12 Q=15 R=13 S=12 T=12 U=14 "
     "V=13 W=19 X=12 Y=12 Z=12 a=11 b=12 c=10 d=12 e=11 f=7 g=12 h=12 i=5 j=6 k=10 l=5 m=18 n=12 o=11 p=12 "
     "q=12 r=8 s=9 t=7 u=12 v=10 w=16 x=10 y=10 z=9 space=7 digits=11 :=7 .=6 ,=6 %=21 (=8 )=8 -=8 +=15 #=15 "
     "?=10 <=15 >=15 /=8 '=4 !=7"},
    {"medium", &FontMedium, 16,
     "A=8 B=7 C=8 D=8 E=7 F=7 G=8 H=8 I=4 J=5 K=7 L=6 M=10 N=8 O=9 P=7 Q=9 R=8 S=8 T=8 U=8 V=8 W=12 X=8 Y=7 "
     "Z=7 a=7 b=7 c=6 d=7 e=7 f=4 g=7 h=7 i=3 j=4 k=6 l=3 m=11 n=7 o=7 p=7 q=7 r=5 s=6 t=4 u=7 v=6 w=10 x=6 "
     "y=6 z=6 space=4 digits=7 :=5 .=4 ,=4 %=12 (=5 )=5 -=5 +=8 #=9 ?=6 <=9 >=9 /=5 '=3 !=4"},
    {"small", &FontSmall, 11,
     "A=7 B=7 C=7 D=7 E=6 F=6 G=7 H=7 I=2 J=5 K=6 L=5 M=9 N=7 O=7 P=7 Q=7 R=7 S=6 T=6 U=6 V=6 W=8 X=6 Y=6 "
     "Z=6 a=5 b=5 c=5 d=5 e=5 f=3 g=5 h=5 i=2 j=2 k=5 l=2 m=8 n=5 o=6 p=5 q=5 r=3 s=5 t=3 u=5 v=5 w=6 x=4 "
     "y=4 z=4 space=2 digits=5 1=3 :=2 .=2 ,=2 %=7 (=3 )=3 -=3 +=4 #=6 ?=5 <=5 >=5 /=3 \\=3 '=2 !=2 [=3 ]=3"},
};

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildLookupTables(); }
  void TearDown() override { ReleaseFonts(); }
};

TEST_F(FontTest, ProgramFontsHaveTheListedHeightsAndAdvances) {
  ASSERT_TRUE(LoadFonts());
  for (const ProgramFont& p : kProgramFonts) {
    SCOPED_TRACE(p.name);
    const Font& font = *p.font;
    const std::array<int, 256> expected = ParseAdvances(p.advances);
    for (int code = 0; code < 256; ++code) EXPECT_EQ(font.advance[code], expected[code]) << "code " << code;
    // glyphCount counts table entries while expected counts distinct codes with a width, so
    // equality also rules out repeated codes and zero-width entries in these fonts.
    EXPECT_EQ(font.glyphCount, std::count_if(expected.begin(), expected.end(), [](int w) { return w > 0; }));
    EXPECT_EQ(font.height, p.height);
    EXPECT_EQ(font.keyColour, 0);  // coverage fonts
    ASSERT_TRUE(font.image);
    EXPECT_EQ(font.image->height, p.height);

    // The glyphs tile the image from its left edge to its right; each but the space has some ink.
    std::vector<std::pair<int, int>> cells;  // offset, advance
    for (int code = 0; code < 256; ++code) {
      if (!font.advance[code]) continue;
      cells.emplace_back(font.offset[code], font.advance[code]);
      int ink = 0;
      for (int y = 0; y < font.height; ++y) {
        // In a coverage font the low five bits of a pixel hold its coverage, 0 to 31; a sum above
        // 0 means that some pixel of the cell is visible.
        for (int x = 0; x < font.advance[code]; ++x) ink += font.image->Row(y)[font.offset[code] + x] & 31;
      }
      EXPECT_EQ(ink > 0, code != ' ') << "code " << code;
    }
    // Character codes need not follow the order of the glyphs in the image, so the cells are
    // sorted by offset first. Each must then start where the one before ended: a cell at 0 with
    // advance 13 requires the next at 13, which excludes both gaps and overlaps.
    std::sort(cells.begin(), cells.end());
    int next = 0;
    for (const auto& [offset, advance] : cells) {
      EXPECT_EQ(offset, next);
      next = offset + advance;
    }
    EXPECT_EQ(next, font.image->width);
  }
}

// Glyphs inked up to the edges of their cells touch their neighbours, and the small font's two-pixel space
// then looks no wider than the gap between two letters: words run together.
TEST_F(FontTest, ProgramFontsKeepLettersApartAndWordsFurtherApart) {
  ASSERT_TRUE(LoadFonts());
  const std::string text = "cannot be located in the current work path";
  for (const ProgramFont& p : kProgramFonts) {
    SCOPED_TRACE(p.name);
    Font& font = *p.font;
    // The surface is exactly as wide as the text, and drawing starts at 0, so adding up the
    // advances gives the column where each character's cell begins.
    SurfacePtr surface = CreateMemorySurface(TextWidth(font, text, false), font.height);
    DrawText(font, *surface, 0, 0, text, 0xFFFF, 0);
    auto inked = [&](int x) {
      for (int y = 0; y < surface->height; ++y) {
        if (surface->Row(y)[x] != 0) return true;
      }
      return false;
    };
    // -1 means that no letter has been seen yet, so the first one is not compared with anything.
    int cellX = 0, previousInk = -1;
    bool afterSpace = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const int advance = font.advance[static_cast<unsigned char>(text[i])];
      int firstInk = -1, lastInk = -1;
      for (int x = cellX; x < cellX + advance; ++x) {
        if (!inked(x)) continue;
        if (firstInk < 0) firstInk = x;
        lastInk = x;
      }
      cellX += advance;
      // A space has no ink to measure, but its advance is already in cellX, so the next gap spans
      // it.
      if (text[i] == ' ') {
        afterSpace = true;
        continue;
      }
      ASSERT_GE(firstInk, 0) << text[i];
      if (previousInk >= 0) {
        // Ink ending at column 4 and resuming at column 6 leaves 6 - 4 - 1 = 1 blank column, the
        // least allowed between letters. Across the small font's space of 2 at least 3 are needed,
        // so the letters beside it must add a blank column of their own.
        const int blank = firstInk - previousInk - 1;
        if (afterSpace) {
          EXPECT_GT(blank, font.advance[' ']) << "before the word at " << text.substr(i);
        } else {
          EXPECT_GE(blank, 1) << "between the letters " << text.substr(i - 1, 2);
        }
      }
      previousInk = lastInk;
      afterSpace = false;
    }
  }
}

TEST_F(FontTest, LoadFontReadsTheTableAndTheKeyColour) {
  const Rgb8 black{0, 0, 0}, grey{248, 248, 248}, magenta{255, 0, 255};
  const std::vector<uint8_t> coverage =
      MakeBlockFont({{' ', 1}, {'a', 2}, {'b', 3}, {'a', 4}}, 3, grey, black);
  // The leading space makes the top-left pixel magenta, hence a coloured font whose key is magenta
  // in RGB565: 31 << 11 | 31 = 0xF81F.
  const std::vector<uint8_t> coloured = MakeBlockFont({{' ', 1}, {'x', 2}}, 2, {255, 0, 0}, magenta);
  const Resource resources[] = {{"SYSFONT", 7, coverage}, {"SYSFONT", 8, coloured}};
  const ResourceModule module{resources};

  Font font;
  ASSERT_TRUE(LoadFont(font, &module, 7));
  // Both entries for 'a' count, and the offsets run 0, 1, 3, 6 from the widths 1, 2, 3, 4.
  EXPECT_EQ(font.glyphCount, 4);
  EXPECT_EQ(font.height, 3);
  EXPECT_EQ(font.offset['b'], 3);
  EXPECT_EQ(font.advance['b'], 3);
  EXPECT_EQ(font.offset['a'], 6);  // a repeated code takes its last glyph; offsets still accumulate
  EXPECT_EQ(font.advance['a'], 4);
  EXPECT_EQ(font.advance['c'], 0);
  EXPECT_EQ(font.keyColour, 0);
  EXPECT_EQ(font.image->Row(2)[1] & 31, 31);  // grey 248 ink is coverage 31

  // Loading again replaces everything: the old glyphs are gone.
  ASSERT_TRUE(LoadFont(font, &module, 8));
  EXPECT_EQ(font.advance['a'], 0);
  EXPECT_EQ(font.advance['x'], 2);
  EXPECT_EQ(font.keyColour, 0xF81F);
}

TEST_F(FontTest, BrokenResourcesLeaveAFontThatDrawsNothing) {
  const std::vector<uint8_t> good = MakeBlockFont({{' ', 1}, {'a', 2}}, 2, {248, 248, 248}, {0, 0, 0});
  std::vector<uint8_t> badImage = good;
  badImage[4] = 'X';  // no longer a BMP file
  std::vector<uint8_t> pastEnd = good;
  pastEnd[0] = 0xFF;  // table offset beyond the resource
  pastEnd[1] = 0xFF;
  std::vector<uint8_t> shortTable = good;
  // The resource ends with the glyph count, the height and two pairs of two bytes, so the count is
  // the sixth byte from the end.
  shortTable[shortTable.size() - 6] = 9;  // claims nine glyphs, holds two
  const Resource resources[] = {{"SYSFONT", 1, badImage},
                                {"SYSFONT", 2, pastEnd},
                                {"SYSFONT", 3, shortTable},
                                {"SYSFONT", 4, std::span<const uint8_t>(good).first(3)}};
  const ResourceModule module{resources};

  // The same Font goes through every case: the widths left by resource 1 must be gone after the
  // later failures.
  Font font;
  EXPECT_FALSE(LoadFont(font, &module, 1));
  EXPECT_FALSE(font.image);
  EXPECT_EQ(font.advance['a'], 2);  // the widths of the table that was read
  SurfacePtr surface = CreateMemorySurface(4, 2);
  DrawText(font, *surface, 0, 0, "aaa", 0xFFFF, 0);
  // An 'a' of this font is inked in its first column, so column 0 would show it if anything were
  // drawn.
  for (int y = 0; y < 2; ++y) EXPECT_EQ(surface->Row(y)[0], 0);

  // In turn: a table offset outside the resource, a table cut short, a resource too small for its
  // four-byte offset, and an id that the module does not hold.
  for (const int id : {2, 3, 4, 99}) {
    EXPECT_FALSE(LoadFont(font, &module, id)) << id;
    EXPECT_FALSE(font.image) << id;
    EXPECT_EQ(font.advance['a'], 0) << id;  // no table: all widths 0
  }
}

}  // namespace
