/*
 * Checks how pictures are decoded to RGB565 and found by id, and that the program's own resources
 * have the expected form. The first tests use BMP and PNG files made in memory and a small
 * resource module, which keeps the lookup rules apart from the real data. The later ones pass no
 * module or a null one, and so examine the built-in pictures, the knob masks and the metronome
 * sound.
 */
#include "ui/images.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/ui/font_fixture.h"
#include "tests/ui/surface_picture.h"

namespace {

// rgb holds three bytes a pixel, row after row without padding, which is why the stride is width *
// 3. The callback appends, so the file comes out whole however many pieces the writer delivers.
std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> file;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &file, width, height, 3, rgb.data(), width * 3);
  return file;
}

// A one-pixel BMP of the colour.
std::vector<uint8_t> Dot(Rgb8 colour) {
  return MakeBmp(1, 1, [&](int, int) { return colour; });
}

TEST(ImagesTest, DecodedPicturesBecomeRgb565) {
  const Rgb8 colours[] = {{255, 0, 255}, {255, 255, 255}, {7, 3, 7}, {18, 37, 200}};
  const std::vector<uint8_t> bmp = MakeBmp(4, 1, [&](int x, int) { return colours[x]; });
  const std::vector<uint8_t> png = MakePng(2, 1, {255, 0, 255, 18, 37, 200});
  // Magenta becomes the key 0xF81F; low bits are dropped, so (7, 3, 7) is black.
  const SurfacePtr fromBmp = DecodeImageBytes(bmp);
  ASSERT_TRUE(fromBmp);
  // (18, 37, 200) keeps 5, 6 and 5 bits: 18 >> 3 = 2, 37 >> 2 = 9 and 200 >> 3 = 25, which pack to
  // 0x1000 | 0x0120 | 0x0019 = 0x1139.
  EXPECT_EQ(Picture(*fromBmp, {{0xF81F, 'm'}, {0xFFFF, 'w'}, {0x1139, 'b'}}), "mw.b");
  const SurfacePtr fromPng = DecodeImageBytes(png);
  ASSERT_TRUE(fromPng);
  EXPECT_EQ(Picture(*fromPng, {{0xF81F, 'm'}, {0x1139, 'b'}}), "mb");

  // The right signature alone is not enough: the data ends inside the header, and the result must
  // be a null surface.
  const uint8_t garbage[] = {'B', 'M', 1, 2, 3};
  EXPECT_FALSE(DecodeImageBytes(garbage));
  EXPECT_FALSE(DecodeImageBytes({}));
}

TEST(ImagesTest, ACompressedPictureFallsBackToTheBitmapOfTheSameId) {
  const std::vector<uint8_t> red = Dot({255, 0, 0}), green = Dot({0, 255, 0}), blue = Dot({0, 0, 255});
  const Resource resources[] = {
      {kBitmapResource, 170, red}, {"GIF", 171, green}, {kBitmapResource, 171, blue}, {"GIF", 172, {}}};
  const ResourceModule module{resources};
  struct Case {
    int32_t id;
    ResourceType type;
    Colour expected;  // 1 for no picture
  } cases[] = {
      {170, "GIF", 0xF800},  // no compressed 170: its bitmap
      {171, "GIF", 0x07E0},  // the compressed picture when there is one
      {171, kBitmapResource, 0x001F},
      {172, "GIF", 1},  // present but undecodable: no fallback, no picture
      {173, "GIF", 1},  // neither
      {170, "WAVE", 0xF800},
  };
  for (const Case& c : cases) {
    const SurfacePtr picture = LoadImageResource(c.id, c.type, &module);
    // 1 can stand for a missing picture because none of the three dots converts to it: they give
    // 0xF800, 0x07E0 and 0x001F.
    EXPECT_EQ(picture ? picture->Row(0)[0] : 1, c.expected) << c.id << ' ' << c.type.name;
  }
}

TEST(ImagesTest, EveryPictureOfTheProgramIsThereWithItsSize) {
  struct Case {
    int32_t id;
    bool compressed;
    int32_t width, height;
    Colour key;  // a colour the picture must use for its transparent pixels, or 1
  } cases[] = {
      {119, false, 240, 90, 1},      {120, false, 240, 66, 1},     {124, false, 26, 24, 0xF81F},
      {125, false, 30, 30, 0xF81F},  {126, false, 30, 30, 0xF81F}, {130, false, 30, 30, 0xF81F},
      {151, false, 30, 30, 0xF81F},  {152, false, 17, 34, 0xF81F}, {156, false, 25, 9, 0xF81F},
      {158, false, 128, 36, 0xF81F}, {162, false, 30, 30, 0xF81F}, {163, false, 32, 16, 0xF81F},
      {164, false, 9, 17, 0xF81F},   {165, false, 16, 1, 1},       {170, false, 39, 2457, 0},
      {171, true, 39, 2457, 1},      {172, true, 55, 3465, 0},     {173, true, 55, 3465, 1},
      {174, false, 21, 9, 0},        {175, false, 20, 11, 0xF81F}, {176, false, 28, 1764, 0},
      {177, true, 28, 1764, 1},      {200, true, 220, 160, 1},     {201, false, 45, 15, 0xF81F},
      {205, true, 168, 55, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ResourceType type = c.compressed ? ResourceType("GIF") : kBitmapResource;
    // Looked up under its exact type first, because the load below would hide a missing compressed
    // picture wherever a bitmap has the same id.
    ASSERT_TRUE(FindResource(nullptr, type, c.id));
    // The program loads every picture as "GIF": the bitmaps are found through the fallback.
    const SurfacePtr picture = LoadImageResource(c.id, "GIF");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    if (c.key == 1) continue;
    // One pixel of the key colour is enough; the outer loop ends after the first row that has it.
    bool keyed = false;
    for (int32_t y = 0; y < picture->height && !keyed; ++y) {
      for (int32_t x = 0; x < picture->width; ++x) keyed |= picture->Row(y)[x] == c.key;
    }
    EXPECT_TRUE(keyed);
  }
}

// A mask is a column of 63 square frames, each as high as the image is wide: 39 * 63 = 2457 rows
// for picture 170.
TEST(ImagesTest, KnobMasksAreWhereTheKnobIs) {
  for (const int32_t id : {170, 172, 176}) {
    const SurfacePtr mask = LoadImageResource(id, "GIF");
    ASSERT_TRUE(mask);
    const int32_t size = mask->width;
    // Visits frames 0, 31 and 62: the first, the middle and the last. For a width of 39 the centre
    // of frame 31 is row 31 * 39 + 19 = 1228, column 19.
    for (int32_t frame = 0; frame < 63; frame += 31) {
      EXPECT_EQ(mask->Row(frame * size + size / 2)[size / 2], 0xFFFF) << id;  // the centre shows the knob
      EXPECT_EQ(mask->Row(frame * size)[0], 0) << id;                         // the corners do not
    }
  }
}

TEST(ImagesTest, TheMetronomeClickIsMono16BitAt44100Hz) {
  const Resource* click = FindResource(nullptr, "WAVE", 150);
  ASSERT_TRUE(click);
  const std::span<const uint8_t> wav = click->bytes;
  // Has to stop the test on failure, since the reads below index the header without checking the
  // length.
  ASSERT_EQ(wav.size(), 44u + 6504u);
  const auto read16 = [&](size_t at) { return wav[at] | wav[at + 1] << 8; };
  // WAV numbers are little-endian, so the low half comes first: 44100 is 0xAC44, stored as 44 AC
  // 00 00.
  const auto read32 = [&](size_t at) { return static_cast<uint32_t>(read16(at) | read16(at + 2) << 16); };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(read16(20), 1);  // PCM
  EXPECT_EQ(read16(22), 1);  // mono
  EXPECT_EQ(read32(24), 44100u);
  EXPECT_EQ(read16(34), 16);
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  // The data size must equal what follows the 44-byte header: 6504 bytes, or 3252 samples of two
  // bytes, about 74 ms of sound.
  EXPECT_EQ(read32(40), 6504u);
}

}  // namespace
