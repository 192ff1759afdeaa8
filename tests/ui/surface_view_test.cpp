#include "ui/surface_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/ui/surface_picture.h"
#include "ui/blit.h"
#include "ui/clipped_draw.h"
#include "ui/font.h"
#include "ui/lookup_tables.h"
#include "ui/surface_ops.h"
#include "ui/text_drawing.h"

namespace {

using Drawing = std::function<void(Surface&)>;

// Every pixel different, so a pixel written in the wrong place never goes unnoticed.
SurfacePtr PatternSurface(int32_t width, int32_t height) {
  SurfacePtr surface = CreateMemorySurface(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) surface->Row(y)[x] = static_cast<Colour>(0x4000 + y * width + x);
  }
  return surface;
}

// The first pixel where the two surfaces of one size differ, or "" when none does.
std::string FirstDifference(const Surface& a, const Surface& b) {
  for (int32_t y = 0; y < a.height; ++y) {
    for (int32_t x = 0; x < a.width; ++x) {
      if (GetPixel(a, x, y) != GetPixel(b, x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return "";
}

class SurfaceViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    BuildLookupTables();
    ASSERT_TRUE(LoadFonts());
  }
};

// Whatever is drawn into a view looks as if it had been drawn into a surface of the rectangle's size and
// copied in: translated, cut at the rectangle's edges, and nothing outside it touched. The rectangle is one
// pixel narrower than the parent, so the view's rows take as many bytes as its own rows would: a block fill
// or copy would run into the parent's pixels between them.
TEST_F(SurfaceViewTest, DrawingLandsTranslatedAndStaysInsideTheRectangle) {
  const Rect area = {1, 3, 40, 21};
  const int32_t width = area.right - area.left, height = area.bottom - area.top;
  const SurfacePtr numbers = NumberedSurface(6, 5);
  const SurfacePtr sameSize = NumberedSurface(width, height);
  struct Case {
    const char* name;
    Drawing draw;
  } cases[] = {
      {"fill the surface", [](Surface& s) { FillSurface(s, 0x1111); }},
      {"rectangles past the edges",
       [](Surface& s) {
         FillRect(s, -5, 2, 100, 6, 0x2222);
         FillRect(s, 3, -4, 8, 50, 0x3333, 8);
       }},
      {"lines outside land on the edges",
       [](Surface& s) {
         DrawHLine(s, -3, -7, 50, 0x4444);
         DrawVLine(s, 60, 4, 3, 0x5555);
         DrawFrame(s, 2, 2, 20, 15, 0x6666);
       }},
      {"circles and unclipped shapes",
       [](Surface& s) {
         DrawCircle(s, 10, 9, 12, 0x7777, true, {0, 0, s.width, s.height});
         DrawLine(s, 1, 1, 30, 12, 0x8888);
         DrawLineAA(s, 2, 14, 35, 3, 0x9999);
         FillGradient(s, 3, 4, 20, 8, 0x001F, 0xF800, false);
       }},
      {"gradient past the edges",
       [](Surface& s) { FillGradientClipped(s, -4, 10, 50, 12, 0x07E0, 0, true); }},
      {"blits past the edges",
       [&](Surface& s) {
         Blit(s, -2, -1, 5, 5, *numbers, 0, 0, 0, 0, BlitCopy);
         Blit(s, 36, 14, 6, 5, *numbers, 0, 0, 0, 4, BlitKeyed);
         BlitStretched(s, *numbers, 30, 12, 20, 10, 8, 0, BlitBlend);
       }},
      {"a surface of the same size copied in", [&](Surface& s) { CopySurface(s, *sameSize); }},
      {"text placed and centred",
       [](Surface& s) {
         DrawText(FontSmall, s, 2, 1, "Take 12", 0x0010, 0);
         DrawText(FontSmall, s, -1, -1, "Mid", 0xFFFF, 0);
       }},
  };
  for (const Case& c : cases) {
    const SurfacePtr expected = PatternSurface(40, 24);
    const SurfacePtr alone = CropSurface(*expected, area.left, area.top, width, height);
    c.draw(*alone);
    BlitOpaque(*expected, area.left, area.top, width, height, *alone, 0, 0);

    const SurfacePtr parent = PatternSurface(40, 24);
    SurfaceView view(*parent, area);
    EXPECT_EQ(view.width, width);
    EXPECT_EQ(view.pitch, parent->pitch);
    c.draw(view);
    EXPECT_EQ(FirstDifference(*parent, *expected), "") << c.name;
  }
}

TEST_F(SurfaceViewTest, ARectanglePartlyOutsideIsCutToTheParent) {
  struct Case {
    const char* name;
    Rect area;
    Point mark;  // in the rectangle's own coordinates
    const char* expected;
  } cases[] = {
      {"left and top", {-3, -2, 4, 5}, {4, 3}, "7777.. 7977.. 7777.. 7777.. 7777.. ......"},
      {"right and bottom", {4, 3, 20, 20}, {1, 2}, "...... ...... ...... ....77 ....77 ....79"},
      {"past every edge", {-1, -1, 9, 9}, {3, 3}, "777777 777777 779777 777777 777777 777777"},
  };
  for (const Case& c : cases) {
    const SurfacePtr parent = CreateMemorySurface(6, 6);
    SurfaceView view(*parent, c.area);
    FillSurface(view, 7);
    const Point at = {view.Origin().x + c.mark.x, view.Origin().y + c.mark.y};
    FillRect(view, at.x, at.y, at.x, at.y, 9);
    EXPECT_EQ(Picture(*parent), c.expected) << c.name;
  }

  // A view of a view adds up both offsets.
  const SurfacePtr parent = CreateMemorySurface(6, 4);
  SurfaceView outer(*parent, {1, 1, 6, 4});
  SurfaceView inner(outer, {2, 1, 4, 9});
  FillSurface(inner, 5);
  EXPECT_EQ(Picture(*parent), "...... ...... ...55. ...55.");
}

TEST_F(SurfaceViewTest, AnEmptyRectangleGivesAViewThatDrawsNothing) {
  const SurfacePtr numbers = NumberedSurface(3, 3);
  const Rect empty[] = {{2, 2, 2, 5}, {3, 4, 1, 6}, {7, 0, 9, 3}, {-5, -5, -1, -1}};
  for (const Rect& area : empty) {
    const SurfacePtr parent = PatternSurface(6, 6);
    const SurfacePtr untouched = PatternSurface(6, 6);
    SurfaceView view(*parent, area);
    EXPECT_EQ(view.width, 0);
    EXPECT_EQ(view.height, 0);
    FillSurface(view, 1);
    FillRect(view, -9, -9, 9, 9, 1);
    DrawFrame(view, 0, 0, 3, 3, 1);
    Blit(view, 0, 0, 3, 3, *numbers, 0, 0, 0, 0, BlitCopy);
    BlitStretched(view, *numbers, 0, 0, 6, 6, 0, 0, BlitCopy);
    CopySurface(view, *numbers);
    FillGradientClipped(view, 0, 0, 4, 4, 1, 2, false);
    DrawText(FontSmall, view, -1, -1, "Nothing", 1, 0);
    EXPECT_EQ(FirstDifference(*parent, *untouched), "") << area.left << ", " << area.top;
  }
}

}  // namespace
