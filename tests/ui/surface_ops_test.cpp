/*
 * Tests colour conversion, copying, stretching and cropping of surfaces, and the path from a
 * surface to a display and back. Small numbered surfaces make each pixel's origin readable in the
 * resulting picture. For presenting and fading, a display wrapper logs a frame on each Present and
 * runs on a clock that moves only when something sleeps, so both the frame count and the timing
 * can be checked without waiting. Tests that stretch, present or fade build the lookup tables
 * first.
 */
#include "ui/surface_ops.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless_display.h"
#include "tests/ui/surface_picture.h"
#include "ui/blit.h"
#include "ui/lookup_tables.h"
#include "ui/primitives.h"

namespace {

constexpr Colour kWhite = 0xFFFF;

class FakeClock final : public TimeSource {
 public:
  uint32_t Milliseconds() override { return now; }
  // Sleeping returns at once and moves the time by exactly the amount asked for, so time spent
  // drawing counts as zero.
  void Sleep(int milliseconds) override { now += static_cast<uint32_t>(milliseconds); }
  uint32_t now = 5000;
};

// A headless display on a fake clock that notes the time and top-left pixel of every presented frame.
class RecordingDisplay final : public Display {
 public:
  struct Frame {
    uint32_t time;
    Colour topLeft;
  };

  RecordingDisplay(int32_t width, int32_t height) : inner_(width, height, clock) {}

  bool BeginFrame() override { return inner_.BeginFrame(); }
  Surface* BackBuffer() override { return inner_.BackBuffer(); }
  void Present(int flags) override {
    // The entry is made before the frame is passed on, so it holds the pixel as the caller left
    // it. The back buffer must have at least one pixel here.
    frames.push_back({clock.now, BackBuffer()->Row(0)[0]});
    inner_.Present(flags);
  }
  int32_t Width() const override { return inner_.Width(); }
  int32_t Height() const override { return inner_.Height(); }
  TimeSource& Time() override { return clock; }

  FakeClock clock;
  std::vector<Frame> frames;

 private:
  // Stays below clock: members are constructed in the order of declaration, and this one is handed
  // the clock in the constructor.
  HeadlessDisplay inner_;
};

SurfacePtr Filled(int32_t width, int32_t height, Colour colour) {
  SurfacePtr surface = CreateMemorySurface(width, height);
  FillSurface(*surface, colour);
  return surface;
}

TEST(ColourConversion, ChannelsKeepTheirHighBits) {
  struct Case {
    Colour colour;
    // Channels are shifted up without filling the low bits, so white is 31 * 8 = 248 and 63 * 4 =
    // 252 rather than 255. For 0xC618 the channels 24, 48 and 24 all become 192.
    Rgb rgb;
    const char* markup;
  } cases[] = {
      {0xFFFF, {248, 252, 248}, "#F8FCF8"}, {0x0010, {0, 0, 128}, "#000080"},
      {0xC618, {192, 192, 192}, "#C0C0C0"}, {0xF81F, {248, 0, 248}, "#F800F8"},
      {0x07E0, {0, 252, 0}, "#00FC00"},     {0x0000, {0, 0, 0}, "#000000"},
  };
  for (const Case& c : cases) {
    const Rgb rgb = ColourToRGB(c.colour);
    EXPECT_EQ(rgb.red, c.rgb.red) << c.markup;
    EXPECT_EQ(rgb.green, c.rgb.green) << c.markup;
    EXPECT_EQ(rgb.blue, c.rgb.blue) << c.markup;
    EXPECT_EQ(ColourToMarkup(c.colour), c.markup);
  }
}

TEST(SurfaceCopies, CopyCloneAndCropKeepOrStretchThePixels) {
  BuildLookupTables();
  const SurfacePtr source = NumberedSurface(2, 2);

  SurfacePtr destination = CreateMemorySurface(2, 2);
  CopySurface(*destination, *source);
  EXPECT_EQ(Picture(*destination), "12 34");
  destination = CreateMemorySurface(4, 2);
  CopySurface(*destination, *source);
  EXPECT_EQ(Picture(*destination), "1122 3344");

  // A size of 0 x 0 means the source's own size. A single zero or a negative size is refused with
  // a null surface, as the last two clones show.
  SurfacePtr clone = CloneSurface(*source, 0, 0);
  ASSERT_TRUE(clone);
  EXPECT_EQ(Picture(*clone), "12 34");
  clone = CloneSurface(*source, 4, 4);
  ASSERT_TRUE(clone);
  EXPECT_EQ(Picture(*clone), "1122 1122 3344 3344");
  EXPECT_FALSE(CloneSurface(*source, 0, 3));
  EXPECT_FALSE(CloneSurface(*source, -2, 2));

  const SurfacePtr numbers = NumberedSurface(3, 3);
  SurfacePtr crop;
  {
    const ScopedGlyphClip clip({0, 0, 1, 1});  // text clipping does not cut a crop
    crop = CropSurface(*numbers, 1, 1, 2, 2);
  }
  ASSERT_TRUE(crop);
  EXPECT_EQ(Picture(*crop), "56 89");
  // Columns -1 to 1 and rows 2 to 3 are asked for; only columns 0 and 1 of row 2 exist, holding 7
  // and 8, and they keep their place in the crop.
  crop = CropSurface(*numbers, -1, 2, 3, 2);  // outside the source stays 0
  ASSERT_TRUE(crop);
  EXPECT_EQ(Picture(*crop), ".78 ...");
  EXPECT_FALSE(CropSurface(*numbers, 0, 0, 0, 1));
}

TEST(Display, PresentAndCaptureGoThroughOneFrame) {
  BuildLookupTables();
  RecordingDisplay display(3, 2);
  const SurfacePtr numbers = NumberedSurface(3, 2);
  PresentSurface(display, *numbers);
  ASSERT_EQ(display.frames.size(), 1u);
  EXPECT_EQ(Picture(*display.BackBuffer()), "123 456");

  SurfacePtr capture = CaptureDisplay(display, 0, 0);
  ASSERT_TRUE(capture);
  EXPECT_EQ(Picture(*capture), "123 456");
  EXPECT_EQ(display.frames.size(), 2u);  // the capture ends its frame
  // Twice the width at the same height doubles the columns alone.
  capture = CaptureDisplay(display, 6, 2);
  ASSERT_TRUE(capture);
  EXPECT_EQ(Picture(*capture), "112233 445566");

  // A surface of another size is stretched to the display rather than copied past its end.
  const SurfacePtr small = NumberedSurface(1, 1);
  PresentSurface(display, *small);
  EXPECT_EQ(Picture(*display.BackBuffer()), "111 111");

  // A display of no size gives no frame to draw in: the capture is null, and presenting must
  // return without reaching Present.
  RecordingDisplay unavailable(0, 0);
  EXPECT_FALSE(CaptureDisplay(unavailable, 0, 0));
  PresentSurface(unavailable, *small);
  EXPECT_TRUE(unavailable.frames.empty());
}

TEST(FadeToSurface, SeventeenFramesFromTheScreenToTheSurface) {
  BuildLookupTables();
  RecordingDisplay display(2, 1);
  const SurfacePtr white = Filled(2, 1, kWhite);
  const uint32_t start = display.clock.now;
  FadeToSurface(display, *white, 500);

  // An ASSERT, because the lines below skip the first frame and index up to the seventeenth of the
  // rest.
  ASSERT_EQ(display.frames.size(), 18u);  // the capture, then 17 fade frames
  const std::vector<RecordingDisplay::Frame> fade(display.frames.begin() + 1, display.frames.end());
  // The capture takes no time on the fake clock, so the fade starts at the very moment of the
  // call.
  EXPECT_EQ(fade.front().time, start);
  for (size_t i = 1; i < fade.size(); ++i) EXPECT_GE(fade[i].time - fade[i - 1].time, 15u) << i;
  EXPECT_GE(display.clock.now - fade.back().time, 15u);  // the last frame lasts as long too
  // The surface's weight grows by 2 out of 32 with each frame: 0 at frame 0, 16 at frame 8, where
  // white over black gives 15, 31, 15, and 32 at frame 16.
  EXPECT_EQ(fade[0].topLeft, 0x0000);                    // the captured screen alone
  EXPECT_EQ(fade[8].topLeft, 0x7BEF);                    // half way
  EXPECT_EQ(fade[16].topLeft, kWhite);                   // the surface alone
}

TEST(FadeToSurface, ZeroDurationOtherSizesAndNoDisplay) {
  BuildLookupTables();
  RecordingDisplay display(2, 1);
  const SurfacePtr white = Filled(1, 1, kWhite);  // stretched to the display
  const uint32_t start = display.clock.now;
  FadeToSurface(display, *white, 0);
  // Without a duration there is only the capture and one frame with the finished surface, and no
  // sleep.
  EXPECT_EQ(display.frames.size(), 2u);
  EXPECT_EQ(display.clock.now, start);
  EXPECT_EQ(Picture(*display.BackBuffer(), {{kWhite, 'W'}}), "WW");

  FadeToSurface(display, *Filled(4, 4, 0x001F), 64);
  // The log still holds the two frames from before; a short fade has as many frames as a long one.
  EXPECT_EQ(display.frames.size(), 2u + 18u);
  EXPECT_EQ(Picture(*display.BackBuffer(), {{0x001F, 'B'}}), "BB");

  RecordingDisplay unavailable(0, 0);
  FadeToSurface(unavailable, *white, 500);
  EXPECT_TRUE(unavailable.frames.empty());
  // The start time came from the other display, but both clocks begin at the same value, so
  // equality means that nothing slept.
  EXPECT_EQ(unavailable.clock.now, start);
}

}  // namespace
