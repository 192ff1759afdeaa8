/*
 * Checks lookup tables and colour mixing by value, then draws with each primitive on memory
 * surfaces a few pixels wide and compares the outcome pixel by pixel, so that a stray pixel fails
 * as surely as a missing one. The table-driven drawing tests start each case on a fresh surface
 * and turn the result into text, one word per row, with '.' for an untouched pixel. Colours are
 * 16-bit, with five bits of red, six of green and five of blue. Exact values are expected because
 * the rounding of blends and line steps is part of what is tested.
 */
#include "ui/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/ui/surface_picture.h"
#include "ui/blend.h"
#include "ui/lookup_tables.h"

namespace {

constexpr Colour kWhite = 0xFFFF;

TEST(LookupTables, CoverageIsTheRoundedUpProductOfTwoLevels) {
  BuildLookupTables();
  BuildLookupTables();  // a second call changes nothing
  struct Case {
    // The expected value is i * j / 31 rounded up: 15 x 16 = 240, and 240 / 31 = 7.74 gives 8.
    // Rounding up keeps two small non-zero levels from vanishing, as 1 x 1 shows, and a factor of
    // 31 leaves the other level unchanged.
    int i, j, expected;
  } cases[] = {{0, 31, 0}, {31, 31, 31}, {31, 7, 7}, {1, 1, 1}, {15, 16, 8}, {16, 15, 8}, {30, 30, 30}};
  for (const Case& c : cases) EXPECT_EQ(CoverageTable[c.i][c.j], c.expected) << c.i << " x " << c.j;
  // Both tables are indexed by whole degrees, and 359 is the last step before a full turn repeats.
  EXPECT_FLOAT_EQ(SineTable[90], 1.0f);
  EXPECT_FLOAT_EQ(CosineTable[180], -1.0f);
  EXPECT_NEAR(SineTable[30], 0.5f, 1e-6);
  EXPECT_NEAR(CosineTable[359], std::cos(359 * 3.14159265358979 / 180), 1e-6);
}

TEST(Blend, MixWeighsEachChannelOutOf32AndRoundsDown) {
  struct Case {
    Colour a;
    // The two weights add up to 32 in each case, so no channel can pass its maximum. In the second
    // case red is 31 * 8 / 32 = 7.75, kept as 7, and blue is 31 * 24 / 32 = 23.25, kept as 23.
    int weightA;
    Colour b;
    int weightB;
    Colour expected;
  } cases[] = {
      {kWhite, 16, 0x0000, 16, 0x7BEF},  // 15, 31, 15
      {0xF800, 8, 0x001F, 24, 0x3817},   // red 7, blue 23: no carry between channels
      {kWhite, 17, 0x0000, 15, 0x8430},  // 16, 33, 16
      {0x1234, 32, kWhite, 0, 0x1234},  {0x1234, 0, 0xABCD, 32, 0xABCD},
      {0x0000, 7, kWhite, 25, 0xC638},  // 24, 49, 24
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mix(c.a, c.weightA, c.b, c.weightB), c.expected) << std::hex << c.a << " " << c.b;
  }
}

TEST(FillSurface, SetsEveryPixelIncludingRowPadding) {
  SurfacePtr surface = CreateMemorySurface(3, 2);  // pitch 8: one padding pixel per row
  FillSurface(*surface, 0x1234);
  // Half of Bytes() is the pixel count with padding: two rows of 8 bytes make 8 pixels, of which 6
  // are visible.
  for (size_t i = 0; i < surface->Bytes() / 2; ++i) EXPECT_EQ(surface->pixels[i], 0x1234) << i;
}

TEST(FillRect, InclusiveCornersClampedToTheSurface) {
  struct Case {
    // Each corner is clamped on its own: -3 to 1 becomes 0 to 1, and 7 to 9 becomes 4 to 4, so a
    // rectangle wholly outside still paints the edge. Reversed corners paint nothing.
    int32_t x1, y1, x2, y2;
    const char* expected;
  } cases[] = {
      {1, 1, 3, 2, "..... .111. .111. ....."},
      {2, 2, 2, 2, "..... ..... ..1.. ....."},
      {-3, -1, 1, 0, "11... ..... ..... ....."},
      {7, 1, 9, 2, "..... ....1 ....1 ....."},  // wholly outside: the nearest edge column
      {3, 1, 2, 2, "..... ..... ..... ....."},  // x2 < x1
      {1, 2, 3, 1, "..... ..... ..... ....."},  // y2 < y1
  };
  for (const Case& c : cases) {
    SurfacePtr surface = CreateMemorySurface(5, 4);
    FillRect(*surface, c.x1, c.y1, c.x2, c.y2, 1, 0);
    EXPECT_EQ(Picture(*surface), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(FillRect, TransparencyMovesPixelsTowardsTheColour) {
  struct Case {
    // The colour weighs 31 - transparency out of 32 and the old pixel has the rest: 24 gives 7 and
    // 25, so white's red becomes 31 * 25 / 32 = 24 over black. Transparency 0 must give the colour
    // exactly, which a weight of 31 would not: the green of 0x1234 would come out as 18 instead of
    // 17.
    int transparency;
    Colour under, colour, expected;
  } cases[] = {
      {0, kWhite, 0x1234, 0x1234},
      {24, kWhite, 0x0000, 0xC638},  // 7/32 of the way to black: 31 -> 24, 63 -> 49
      {16, 0x0000, kWhite, 0x73AE},  // 15/32 of the way to white: 14, 29, 14
      {31, 0x4208, kWhite, 0x4208},  // fully transparent
      {-4, kWhite, 0x1234, 0x1234},  // out of range: clamped to 0
  };
  for (const Case& c : cases) {
    SurfacePtr surface = CreateMemorySurface(3, 1);
    FillSurface(*surface, c.under);
    FillRect(*surface, 1, 0, 1, 0, c.colour, c.transparency);
    EXPECT_EQ(surface->Row(0)[1], c.expected) << c.transparency;
    // The neighbours must keep the old colour, since a fill from column 1 to column 1 is one pixel
    // wide.
    EXPECT_EQ(surface->Row(0)[0], c.under);
    EXPECT_EQ(surface->Row(0)[2], c.under);
  }
}

// The first step is already a mixture, so pure white never appears, while the last step is pure
// blue. Blue is 31 in both colours and has to stay 31: (31 * 24 + 31 * 8) / 32. Rounding the two
// products separately would give 23 + 7 = 30.
TEST(FillGradient, WeightsFallFromTheFirstColourToExactlyTheSecond) {
  // White to blue in four steps: weights 24, 16, 8, 0 of white.
  const std::map<Colour, char> legend{{0xBDFF, 'A'}, {0x7BFF, 'B'}, {0x39FF, 'C'}, {0x001F, 'D'}};
  SurfacePtr surface = CreateMemorySurface(6, 4);
  // The four numbers are x, y, width and height, not two corners as in FillRect: this covers
  // columns 1 to 4 and rows 1 to 2. The last argument is false for left to right and true for
  // downwards.
  FillGradient(*surface, 1, 1, 4, 2, kWhite, 0x001F, false);
  EXPECT_EQ(Picture(*surface, legend), "...... .ABCD. .ABCD. ......");

  surface = CreateMemorySurface(6, 4);
  FillGradient(*surface, 1, 0, 2, 4, kWhite, 0x001F, true);
  EXPECT_EQ(Picture(*surface, legend), ".AA... .BB... .CC... .DD...");

  FillGradient(*surface, 0, 0, 0, 4, kWhite, kWhite, false);  // empty: nothing, and no division by zero
  FillGradient(*surface, 0, 0, 4, 0, kWhite, kWhite, true);
  // The surface is deliberately not renewed after the vertical gradient, so an unchanged picture
  // shows that neither empty call wrote a pixel.
  EXPECT_EQ(Picture(*surface, legend), ".AA... .BB... .CC... .DD...");
}

TEST(DrawLines, HorizontalAndVerticalIncludeBothEndsAndAreClamped) {
  struct Case {
    bool vertical;
    // The length counts steps, so 2 gives three pixels. Both ends are clamped: -9 with length 3
    // runs to -6 and collapses to column 0. A negative length must be rejected on its own account,
    // because clamping alone would turn 0 to -2 into one pixel.
    int32_t x, y, length;
    const char* expected;
  } cases[] = {
      {false, 1, -5, 2, ".111. ..... ....."},  // above the surface: row 0
      {false, 2, 1, 0, "..... ..1.. ....."},   // length 0: one pixel
      {false, 1, 1, -1, "..... ..... ....."},  // negative length: nothing
      {false, 3, 2, 10, "..... ..... ...11"},
      {false, -9, 1, 3, "..... 1.... ....."},  // wholly left: the edge column
      {true, 1, 0, 2, ".1... .1... .1..."},
      {true, 6, -1, 1, "....1 ..... ....."},
      {true, 0, 1, 0, "..... 1.... ....."},
      {true, 0, 0, -2, "..... ..... ....."},
  };
  for (const Case& c : cases) {
    SurfacePtr surface = CreateMemorySurface(5, 3);
    if (c.vertical) {
      DrawVLine(*surface, c.x, c.y, c.length, 1);
    } else {
      DrawHLine(*surface, c.x, c.y, c.length, 1);
    }
    EXPECT_EQ(Picture(*surface), c.expected)
        << (c.vertical ? "V " : "H ") << c.x << "," << c.y << " " << c.length;
  }
}

TEST(DrawFrames, EdgesOfTheInclusiveRectangle) {
  SurfacePtr surface = CreateMemorySurface(5, 3);
  DrawFrame(*surface, 1, 0, 3, 2, 1);
  EXPECT_EQ(Picture(*surface), ".111. .1.1. .111.");

  surface = CreateMemorySurface(5, 4);
  // The first colour takes the top and left edges and the second the bottom and right ones. The
  // second also wins the two corners they share, top right and bottom left.
  DrawBevelFrame(*surface, 1, 0, 4, 2, 0xFFFF, 0x4208);
  EXPECT_EQ(Picture(*surface, {{0xFFFF, 'L'}, {0x4208, 'D'}}), ".LLLD .L..D .DDDD .....");

  surface = CreateMemorySurface(5, 3);
  DrawFrame(*surface, -2, -1, 9, 7, 1);  // larger than the surface: its border
  EXPECT_EQ(Picture(*surface), "11111 1...1 11111");
}

TEST(DrawLine, SetsStepsPlusOnePixelsAtTheIntegerParts) {
  struct Case {
    // The number of steps is the larger of the two distances. In the last case x grows by 43690 a
    // step, so after three steps it is 131070, just under 2 * 65536, and the pixel lands in column
    // 1.
    int32_t x1, y1, x2, y2;
    const char* expected;
  } cases[] = {
      {2, 2, 2, 2, "..... ..... ..... ..... ....."},  // a point: nothing
      {0, 0, 4, 0, "11111 ..... ..... ..... ....."},
      {4, 4, 0, 0, "1.... .1... ..1.. ...1. ....1"},  // drawn from the upper end
      {0, 4, 4, 0, "....1 ...1. ..1.. .1... 1...."},
      {3, 1, 3, 3, "..... ...1. ...1. ...1. ....."},
      // x steps by 2/3 in 16.16 and is truncated, so the last pixel falls short of x2.
      {0, 0, 2, 3, "1.... 1.... .1... .1... ....."},
  };
  for (const Case& c : cases) {
    SurfacePtr surface = CreateMemorySurface(5, 5);
    DrawLine(*surface, c.x1, c.y1, c.x2, c.y2, 1);
    EXPECT_EQ(Picture(*surface), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(DrawPolyline, DrawsCountMinusOneSegments) {
  const Point points[] = {{0, 0}, {3, 0}, {3, 2}};
  SurfacePtr surface = CreateMemorySurface(4, 3);
  DrawPolyline(*surface, points, 3, 1);
  EXPECT_EQ(Picture(*surface), "1111 ...1 ...1");

  surface = CreateMemorySurface(4, 3);
  // A single point has no segment, so not even that point is drawn.
  DrawPolyline(*surface, points, 1, 1);
  EXPECT_EQ(Picture(*surface), ".... .... ....");
}

TEST(DrawCircle, MidpointOutlineAndSpansLimitedToTheClipRectangle) {
  const Rect all{0, 0, 100, 100};
  struct Case {
    int32_t size, cx, cy, radius;
    bool filled;
    // The clip's right and bottom are exclusive, unlike the corners FillRect takes: {0, 0, 3, 5}
    // keeps columns 0 to 2. Radius 0 is one pixel and a negative radius draws nothing.
    Rect clip;
    const char* expected;
  } cases[] = {
      {5, 2, 2, 2, false, all, ".111. 1...1 1...1 1...1 .111."},
      {5, 2, 2, 2, true, all, ".111. 11111 11111 11111 .111."},
      {7, 3, 3, 3, false, all,
       "..111.. .1...1. 1.....1 1.....1 1.....1 .1...1. ..111.."},  // closing x = y plot
      {5, 2, 2, 0, false, all, "..... ..... ..1.. ..... ....."},
      {5, 2, 2, 0, true, all, "..... ..... ..1.. ..... ....."},
      {5, 2, 2, -1, true, all, "..... ..... ..... ..... ....."},
      {5, 2, 2, 2, false, {0, 0, 3, 5}, ".11.. 1.... 1.... 1.... .11.."},
      {5, 2, 2, 2, true, {1, 1, 5, 4}, "..... .1111 .1111 .1111 ....."},
      // A clip rectangle larger than the surface still keeps every pixel inside it.
      {5, 0, 0, 2, false, {-10, -10, 100, 100}, "..1.. ..1.. 11... ..... ....."},
      {5, 0, 0, 2, true, {-10, -10, 100, 100}, "111.. 111.. 11... ..... ....."},
  };
  for (const Case& c : cases) {
    SurfacePtr surface = CreateMemorySurface(c.size, c.size);
    DrawCircle(*surface, c.cx, c.cy, c.radius, 1, c.filled, c.clip);
    EXPECT_EQ(Picture(*surface), c.expected) << "radius " << c.radius << (c.filled ? " filled" : " outline");
  }
}

TEST(DrawLineAA, BlendsTwoPixelsPerStepByTheFraction) {
  // White on black: F full, h 16/32, g 17/32, e 1/32 (only green keeps a trace).
  const std::map<Colour, char> legend{{0xFFFF, 'F'}, {0x7BEF, 'h'}, {0x8430, 'g'}, {0x0020, 'e'}};
  struct Case {
    // A shallow line sets two pixels in each column, the row of the integer part and the one
    // below; a steep line does the same across columns. From (0, 0) to (4, 2) y grows by a half:
    // column 0 gets F and e, column 1 at 0.5 gets h and g. The end with the larger coordinate
    // along the main direction is left out, even when it is given first.
    int32_t x1, y1, x2, y2;
    const char* expected;
  } cases[] = {
      {0, 0, 4, 2, "Fh... egFh. ..eg. ..... ....."},  // shallow: the last column is excluded
      {0, 2, 4, 0, "...h. .hFg. Fge.. e.... ....."},  // shallow, rising
      {2, 4, 0, 0, "Fe... hg... .Fe.. .hg.. ....."},  // steep, given bottom-up
      {3, 3, 3, 3, "..... ..... ..... ..... ....."},  // a point: nothing
  };
  for (const Case& c : cases) {
    SurfacePtr surface = CreateMemorySurface(5, 5);
    DrawLineAA(*surface, c.x1, c.y1, c.x2, c.y2, kWhite);
    EXPECT_EQ(Picture(*surface, legend), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

}  // namespace
