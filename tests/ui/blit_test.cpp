/*
 * Draws tiny memory surfaces onto each other and compares the result pixel by pixel or as a text
 * picture, in which a dot is an untouched zero pixel and rows are separated by spaces.
 * Single-pixel tables pin down the arithmetic of each mode; numbered sources then show which
 * source pixel lands where after clipping, stretching or masking. The blits depend on shared
 * state: the lookup tables, built before each test, and the globals TextBackground and GlyphClip,
 * which have to be put back so that one test does not colour or clip the next.
 */
#include "ui/blit.h"

#include <gtest/gtest.h>

#include "tests/ui/surface_picture.h"
#include "ui/lookup_tables.h"

namespace {

constexpr Colour kWhite = 0xFFFF;
constexpr Colour kMagenta = 0xF81F;

class BlitTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildLookupTables(); }
  void TearDown() override { TextBackground = 0; }
};

SurfacePtr OnePixel(Colour colour) {
  SurfacePtr surface = CreateMemorySurface(1, 1);
  surface->Row(0)[0] = colour;
  return surface;
}

// One source pixel drawn over one destination pixel. In blends alpha is the destination's share
// out of 32, applied to each channel with the fraction dropped: white over black at 16 gives 31 *
// 16 / 32 = 15 for red and blue and 63 * 16 / 32 = 31 for green, which packs to 0x7BEF. In the
// screen modes it is a strength up to 255, and in the glyph modes a fade.
struct PixelCase {
  int mode, alpha;
  Colour key, source, destination, expected;
};

// The per-pixel rule of every mode, on single pixels.
const PixelCase kPixelCases[] = {
    {BlitCopy, 0, 0, 0x1234, 0xABCD, 0x1234},
    {BlitBlend, 0, 0, 0x1234, 0xABCD, 0x1234},   // alpha 0: the source
    {BlitBlend, 32, 0, 0x1234, 0xABCD, 0xABCD},  // alpha 32: the destination
    {BlitBlend, 16, 0, kWhite, 0x0000, 0x7BEF},
    {BlitBlend, 24, 0, kWhite, 0x0000, 0x39E7},  // 8/32 of white: 7, 15, 7
    {BlitKeyed, 0, kMagenta, kMagenta, 0xABCD, 0xABCD},
    {BlitKeyed, 0, kMagenta, 0x1234, 0xABCD, 0x1234},
    {BlitKeyed, 0, kMagenta, 0xF81E, 0xABCD, 0xF81E},  // only the exact key is transparent
    {BlitKeyedBlend, 16, kMagenta, kMagenta, 0xABCD, 0xABCD},
    {BlitKeyedBlend, 16, kMagenta, kWhite, 0x0000, 0x7BEF},
    // screen: grey 16 over grey 16 at full strength gives 23 in each channel.
    {BlitScreen, 255, 0, 0x8410, 0x8410, 0xBDD7},
    {BlitScreen, 255, 0, kWhite, 0x0000, 0xFFDF},  // white, but green's lowest bit is dropped
    {BlitScreen, 255, 0, 0x0000, 0x8410, 0x8410},  // black changes nothing
    {BlitScreen, 0, 0, kWhite, 0x0020, 0x0000},    // strength 0 keeps d, less green's lowest bit
    {BlitScreen, 128, 0, kWhite, 0x0000, 0x8410},  // about half way: 16 each
    {BlitKeyedScreen, 255, kMagenta, kMagenta, 0x0020, 0x0020},
    {BlitKeyedScreen, 255, kMagenta, kWhite, 0x0000, 0xFFDF},
    // glyph: source is a 5-bit coverage, the key argument the ink colour.
    {BlitGlyph, 0, kWhite, 0, 0x4208, 0x4208},       // no coverage: untouched
    {BlitGlyph, 0, kWhite, 0x0020, 0x4208, 0x4208},  // non-zero but coverage bits 0
    {BlitGlyph, 0, kWhite, 31, 0x0000, 0xF7BE},      // full coverage: 31/32 of the ink
    {BlitGlyph, 0, kWhite, 16, 0x0000, 0x7BEF},
    {BlitGlyph, 15, kWhite, 31, 0x0000, 0x7BEF},  // faded by alpha: CoverageTable[16][31] = 16
    {BlitGlyph, 31, kWhite, 31, 0x4208, 0x4208},  // fully faded
    {BlitGlyph, 99, kWhite, 31, 0x4208, 0x4208},  // out of range: as 31
    // Unknown modes draw nothing.
    {5, 0, 0, 0x1234, 0xABCD, 0xABCD},
    {7, 0, 0, 0x1234, 0xABCD, 0xABCD},
    {9, 0, 0, 0x1234, 0xABCD, 0xABCD},
    {16, 0, 0, 0x1234, 0xABCD, 0xABCD},
    {-1, 0, 0, 0x1234, 0xABCD, 0xABCD},
};

TEST_F(BlitTest, EachModeCombinesPixelsByItsRule) {
  for (const PixelCase& c : kPixelCases) {
    SurfacePtr source = OnePixel(c.source);
    SurfacePtr destination = OnePixel(c.destination);
    Blit(*destination, 0, 0, 1, 1, *source, 0, 0, c.alpha, c.key, c.mode);
    // std::hex comes after mode and alpha, so those two print in decimal and the colours in
    // hexadecimal.
    EXPECT_EQ(destination->Row(0)[0], c.expected) << "mode " << c.mode << " alpha " << c.alpha << std::hex
                                                  << " s " << c.source << " d " << c.destination;
  }
}

TEST_F(BlitTest, GlyphOnBackgroundPaintsTheWholeCell) {
  // Blue background under red ink keeps the two shares apart: coverage 16 leaves 15 of red's 31
  // and 15 of blue's 31, coverage 31 gives red 31 * 31 / 32 = 30 and no blue.
  TextBackground = 0x001F;
  struct Case {
    int alpha;
    Colour source, expected;
  } cases[] = {
      {0, 0, 0x001F},   // no coverage: the background
      {0, 31, 0xF000},  // red 30, blue 0
      {0, 16, 0x780F},  // red 15, blue 15
      {15, 31, 0x780F}, {31, 31, 0x001F},
  };
  for (const Case& c : cases) {
    SurfacePtr source = OnePixel(c.source);
    // This grey appears in none of the expected values, so a pixel that was skipped or mixed with
    // the old destination would fail.
    SurfacePtr destination = OnePixel(0x4208);
    Blit(*destination, 0, 0, 1, 1, *source, 0, 0, c.alpha, 0xF800, BlitGlyphOnBackground);
    EXPECT_EQ(destination->Row(0)[0], c.expected) << "alpha " << c.alpha << " coverage " << c.source;
  }
}

// Cutting one side moves the other by the same amount. At (-1, -1) the first column and row are
// lost, so drawing starts at source pixel 5; with a source origin of (-1, -1) the drawing starts
// at destination (1, 1) instead. The size also shrinks to what the source has left, 2 x 2 from its
// pixel (1, 1).
TEST_F(BlitTest, RectangleIsClippedToBothSurfacesAndGlyphClip) {
  const SurfacePtr source = NumberedSurface(3, 3);  // 123 456 789
  struct Case {
    const char* name;
    int32_t x, y, width, height, sourceX, sourceY;
    const Rect* clip;
    const char* expected;
  } cases[] = {
      {"inside", 1, 1, 2, 2, 1, 0, nullptr, "..... .23.. .56.. ....."},
      {"left and top", -1, -1, 3, 3, 0, 0, nullptr, "56... 89... ..... ....."},
      {"right and bottom", 3, 2, 3, 3, 0, 0, nullptr, "..... ..... ...12 ...45"},
      {"source origin negative", 0, 0, 3, 3, -1, -1, nullptr, "..... .12.. .45.. ....."},
      {"source too small", 0, 0, 5, 4, 1, 1, nullptr, "56... 89... ..... ....."},
      {"empty", 0, 0, 0, 3, 0, 0, nullptr, "..... ..... ..... ....."},
  };
  for (const Case& c : cases) {
    SurfacePtr destination = CreateMemorySurface(5, 4);
    Blit(*destination, c.x, c.y, c.width, c.height, *source, c.sourceX, c.sourceY, 0, 0, BlitCopy);
    EXPECT_EQ(Picture(*destination), c.expected) << c.name;
  }

  SurfacePtr destination = CreateMemorySurface(5, 4);
  {
    // The clip holds left, top, right and bottom edges. Columns and rows 1 and 2 of the 3 x 3 blit
    // survive, which are source pixels 5, 6, 8 and 9; the bottom edge of 9 lies beyond the
    // surface's 4 rows and does no harm.
    const ScopedGlyphClip clip({1, 1, 3, 9});
    Blit(*destination, 0, 0, 3, 3, *source, 0, 0, 0, 0, BlitCopy);
    EXPECT_EQ(Picture(*destination), "..... .56.. .89.. .....");
    {
      // A clip rectangle reaching past the destination does not let the blit out of it.
      const ScopedGlyphClip wide({-50, -50, 50, 50});
      destination = CreateMemorySurface(5, 4);
      // This area lies outside the outer clip, so its being drawn also shows that an inner guard
      // replaces the outer rectangle and does not intersect with it.
      Blit(*destination, 3, 2, 3, 3, *source, 0, 0, 0, 0, BlitCopy);
      EXPECT_EQ(Picture(*destination), "..... ..... ...12 ...45");
    }
    // The inner guard put the outer clip back.
    destination = CreateMemorySurface(5, 4);
    Blit(*destination, 0, 0, 3, 3, *source, 0, 0, 0, 0, BlitCopy);
    EXPECT_EQ(Picture(*destination), "..... .56.. .89.. .....");
  }
  // With both guards gone the global is null again, which means no clipping for whatever draws
  // next.
  EXPECT_EQ(GlyphClip, nullptr);
}

TEST_F(BlitTest, OpaqueCopiesRowsOrTheWholeBlock) {
  const SurfacePtr source = NumberedSurface(3, 3);
  SurfacePtr destination = CreateMemorySurface(3, 3);
  BlitOpaque(*destination, 0, 1, 3, 3, *source, 0, 0);  // full width: one block, cut at the bottom
  EXPECT_EQ(Picture(*destination), "... 123 456");

  destination = CreateMemorySurface(4, 3);
  BlitOpaque(*destination, -1, 1, 3, 3, *source, 0, 0);
  EXPECT_EQ(Picture(*destination), ".... 23.. 56..");

  // If it were consulted, this rectangle would suppress the whole blit below, which starts at
  // column 2.
  const ScopedGlyphClip clip({0, 0, 1, 1});  // not consulted
  destination = CreateMemorySurface(4, 3);
  BlitOpaque(*destination, 2, 0, 2, 2, *source, 1, 1);
  EXPECT_EQ(Picture(*destination), "..56 ..89 ....");
}

// The expected pictures follow target position * source size / target size, rounded down. Three
// columns from two give 0, 0 and 1, hence "112". Positions count from the unclipped edge: at x =
// -1 the first visible column is step 1 of 4, so the row reads 1, 2, 2 and not 1, 1, 2.
TEST_F(BlitTest, StretchedSamplesTheNearestSourcePixel) {
  const SurfacePtr twoByTwo = NumberedSurface(2, 2);
  struct Case {
    const char* name;
    const Surface& source;
    int32_t x, y, width, height;
    const char* expected;
  } cases[] = {
      {"doubled", *twoByTwo, 0, 0, 4, 4, "1122 1122 3344 3344"},
      {"clipped left and top: as if whole", *twoByTwo, -1, -1, 4, 4, "122. 344. 344. ...."},
      {"clipped right", *twoByTwo, 1, 2, 4, 4, ".... .... .112 .112"},
      {"uneven", *twoByTwo, 0, 0, 3, 1, "112. .... .... ...."},
      {"empty", *twoByTwo, 0, 0, 0, 4, ".... .... .... ...."},
  };
  for (const Case& c : cases) {
    SurfacePtr destination = CreateMemorySurface(4, 4);
    BlitStretched(*destination, c.source, c.x, c.y, c.width, c.height, 0, 0, BlitCopy);
    EXPECT_EQ(Picture(*destination), c.expected) << c.name;
  }

  const SurfacePtr fourByFour = NumberedSurface(4, 4);  // 11 shows as ?
  SurfacePtr destination = CreateMemorySurface(2, 2);
  BlitStretched(*destination, *fourByFour, 0, 0, 2, 2, 0, 0, BlitCopy);
  EXPECT_EQ(Picture(*destination), "13 9?");
  // The picture has no digit for 11, so the value itself is checked here: target (1, 1) samples
  // source (2, 2), which is 2 * 4 + 2 + 1.
  EXPECT_EQ(destination->Row(1)[1], 11);
}

TEST_F(BlitTest, StretchedCombinesByMode) {
  SurfacePtr source = CreateMemorySurface(2, 1);
  source->Row(0)[0] = kMagenta;
  source->Row(0)[1] = kWhite;
  struct Case {
    int mode, alpha;
    Colour key;
    Colour expected[2];
  } cases[] = {
      {BlitKeyed, 0, kMagenta, {0x4208, kWhite}},
      {BlitBlend, 16, 0, {0x780F, 0x7BEF}},             // over black
      {BlitGlyph, 0, 0x001F, {0x001E, 0x001E}},         // coverage 31 either way: 31/32 of the way to blue
      {BlitGlyphOnBackground, 0, 0, {0x4208, 0x4208}},  // not a stretched mode
      {5, 0, 0, {0x4208, 0x4208}},
  };
  for (const Case& c : cases) {
    SurfacePtr destination = CreateMemorySurface(4, 1);
    // Blending starts from black so that the result is just the halved source; the other modes
    // start from grey, where an untouched pixel can be recognised.
    FillSurface(*destination, c.mode == BlitBlend ? 0x0000 : 0x4208);
    BlitStretched(*destination, *source, 0, 0, 4, 1, c.alpha, c.key, c.mode);
    // Columns 1 and 2 lie on either side of the seam between the two stretched source pixels.
    EXPECT_EQ(destination->Row(0)[1], c.expected[0]) << "mode " << c.mode;
    EXPECT_EQ(destination->Row(0)[2], c.expected[1]) << "mode " << c.mode;
  }
}

TEST_F(BlitTest, MaskedWeighsTheSourceByTheMaskPixel) {
  SurfacePtr source = CreateMemorySurface(6, 2);
  SurfacePtr mask = CreateMemorySurface(6, 2);
  FillSurface(*source, kWhite);
  // A zero mask pixel draws nothing; a level from 1 to 31 gives the source (level + 1) / 32, so 1
  // already counts as 2/32 and 31 is the full source. 0xF800, whose low five bits are zero, gives
  // the full source as well.
  const Colour levels[] = {0, 1, 15, 30, 31, 0xF800};
  // Just row 1 gets levels. Reading the mask at the source's row 0 would miss them.
  for (int i = 0; i < 6; ++i) mask->Row(1)[i] = levels[i];
  SurfacePtr destination = CreateMemorySurface(8, 1);
  // Source and mask read from different offsets.
  BlitMasked(*destination, 1, 0, 6, 1, *source, 0, 0, 0, 1, *mask);
  const Colour expected[] = {0, 0, 0x0861, 0x7BEF, 0xF7BE, kWhite, kWhite, 0};  // 2/32, 16/32, 31/32 of white
  for (int x = 0; x < 8; ++x) EXPECT_EQ(destination->Row(0)[x], expected[x]) << x;
}

}  // namespace
