/*
 * Draws 16-bit pixels into the headless back buffer, presents them and reads the saved PNG back as
 * 8-bit RGB. Memory surfaces are then checked for row pitch, cleared pixels and refused sizes.
 */
#include "platform/headless_display.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "tests/support/temp_folder.h"

TEST(HeadlessDisplay, SavesTheLastPresentedFrame) {
  TempFolder dir;
  HeadlessDisplay display(3, 2);
  ASSERT_TRUE(display.BeginFrame());
  Surface& back = *display.BackBuffer();
  EXPECT_EQ(back.pitch, 8u);  // 6 bytes rounded up to a multiple of 4
  back.Row(0)[0] = 0xF800;    // red
  back.Row(1)[2] = 0xFFFF;    // white
  display.Present(0);
  back.Row(0)[0] = 0x001F;  // drawn but not presented
  EXPECT_EQ(display.PresentCount(), 1);

  ASSERT_TRUE(display.SavePng(dir / "frame.png"));
  int width, height, channels;
  unsigned char* rgb = stbi_load((dir / "frame.png").c_str(), &width, &height, &channels, 3);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  // The 5 red bits, 31, are shifted up by 3 to 248; the blue drawn after Present must not show.
  EXPECT_EQ(rgb[0], 248);
  EXPECT_EQ(rgb[1], 0);
  // Green of column 2 in row 1, byte 16: 6 bits, 63 shifted by 2.
  EXPECT_EQ(rgb[(1 * 3 + 2) * 3 + 1], 252);
  EXPECT_EQ(rgb[3], 0);  // an untouched pixel is black
  stbi_image_free(rgb);
  EXPECT_FALSE(display.SavePng(dir / "missing/frame.png"));
}

TEST(Surface, MemorySurfacesAreClearedAndBounded) {
  SurfacePtr surface = CreateMemorySurface(5, 3);
  ASSERT_TRUE(surface);
  // 5 pixels take 10 bytes, rounded up to 12.
  EXPECT_EQ(surface->pitch, 12u);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(surface->Row(y)[x], 0);
  EXPECT_FALSE(CreateMemorySurface(0, 3));
  EXPECT_FALSE(CreateMemorySurface(4, -1));
  EXPECT_FALSE(CreateMemorySurface(1 << 20, 1 << 20));
}
