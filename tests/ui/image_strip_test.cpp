#include "ui/image_strip.h"

#include <gtest/gtest.h>

#include "tests/ui/surface_picture.h"
#include "ui/primitives.h"

namespace {

constexpr Colour kMagenta = 0xF81F;

// 4 x 4 pixels numbered 1.. row by row, with magenta at (3, 0) and (2, 1).
SurfacePtr QuarteredPicture() {
  SurfacePtr picture = NumberedSurface(4, 4);
  picture->Row(0)[3] = kMagenta;
  picture->Row(1)[2] = kMagenta;
  return picture;
}

TEST(ImageStripTest, ACellShowsItsPartOfThePictureWithTheKeyTransparent) {
  const SurfacePtr picture = QuarteredPicture();
  ImageStrip strip;
  MakeImageStrip(strip, picture.get(), 2, 2, kMagenta);
  EXPECT_EQ(strip.cellWidth, 2);
  EXPECT_EQ(strip.cellHeight, 2);

  SurfacePtr destination = CreateMemorySurface(4, 3);
  FillSurface(*destination, 9);
  DrawStripCell(strip, *destination, 1, 1, 1, 0);  // the top-right quarter: 3 m / m 8
  EXPECT_EQ(Picture(*destination), "9999 9399 9989");
}

TEST(ImageStripTest, RowsWrapAroundThePicture) {
  const SurfacePtr picture = NumberedSurface(4, 1);  // one row of two cells
  ImageStrip strip;
  MakeImageStrip(strip, picture.get(), 2, 1, kMagenta);
  SurfacePtr destination = CreateMemorySurface(4, 1);
  DrawStripCell(strip, *destination, 0, 0, 1, 0);
  DrawStripCell(strip, *destination, 2, 0, 1, 1);  // row 1 of a one-row strip is row 0
  EXPECT_EQ(Picture(*destination), "3434");
}

TEST(ImageStripTest, MissingPicturesAndZeroCountsAreHarmless) {
  ImageStrip strip;
  MakeImageStrip(strip, nullptr, 2, 2, kMagenta);
  SurfacePtr destination = CreateMemorySurface(2, 2);
  DrawStripCell(strip, *destination, 0, 0, 0, 0);
  EXPECT_EQ(Picture(*destination), ".. ..");

  const SurfacePtr picture = NumberedSurface(2, 2);
  MakeImageStrip(strip, picture.get(), 0, -1, kMagenta);  // counts below 1 count as 1: the whole picture
  EXPECT_EQ(strip.cellWidth, 2);
  EXPECT_EQ(strip.cellHeight, 2);
  DrawStripCell(strip, *destination, 0, 0, 0, 0);
  EXPECT_EQ(Picture(*destination), "12 34");
}

}  // namespace
