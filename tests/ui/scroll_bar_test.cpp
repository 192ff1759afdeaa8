#include "ui/scroll_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/ui_harness.h"
#include "ui/images.h"

namespace {

using Command = CommandLog::Command;

class ScrollBarTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    ASSERT_TRUE(desktop.Attach(&display, window));
    panel.SetBounds(0, 0, 240, 320);
    desktop.AddChild(&panel);
    // Vertical, 202 long, at (100, 50); range 0..100 with a page of 10.
    bar.SetBounds(100, 50, 14, 202);
    bar.SetCaption(7, nullptr, kCaptionBelow);
    bar.SetScrollRange(0, 110, 10);
    panel.AddChild(&bar);
  }
  void Paint() {
    FillSurface(Screen(), 0xFFFF);
    desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(&Screen()), 0);
  }
  // Pen on the bar at a point of its own coordinates.
  void BarPen(uint32_t event, int32_t x, int32_t y) {
    SendPen(event, bar.Bounds().x + x, bar.Bounds().y + y);
  }
  void Clear() { panel.commands.clear(); }

  CommandLog panel;
  UIScrollBar bar;
};

TEST_F(ScrollBarTest, TheThumbIsProportionalAndFollowsTheValue) {
  // Track 200 pixels; the thumb is 200 * page / total = 18 long and travels 182.
  struct Case {
    int32_t value, top, bottom;
  } cases[] = {{0, 1, 19}, {50, 92, 110}, {100, 183, 201}, {150, 183, 201}, {-5, 1, 19}};
  for (const Case& c : cases) {
    bar.SetScrollValue(c.value);
    Paint();
    EXPECT_EQ(bar.ThumbRect().top, c.top) << c.value;
    EXPECT_EQ(bar.ThumbRect().bottom, c.bottom) << c.value;
  }
  EXPECT_EQ(bar.Bounds().width, 13);  // one less than the thickness
  bar.SetScrollValue(100);
  Paint();
  EXPECT_EQ(At(100, 150), 0);            // frame
  EXPECT_EQ(At(101, 50 + 184), 0xFFFF);  // thumb highlight on its left
  EXPECT_EQ(At(106, 50 + 190), 0xBE7F);  // thumb face
  EXPECT_EQ(At(106, 50 + 170), 0xFFFF);  // track above it

  bar.SetScrollRange(0, 10, 20);  // the page holds everything
  EXPECT_EQ(bar.Minimum(), 0);
  EXPECT_EQ(bar.Maximum(), 0);
  EXPECT_EQ(bar.Page(), 0);
  Paint();
  EXPECT_EQ(bar.ThumbRect().top, 1);
  EXPECT_EQ(bar.ThumbRect().bottom, 201);
  bar.SetScrollValue(40);  // limited to the empty range
  EXPECT_EQ(bar.GetScrollValue(), 0);
}

TEST_F(ScrollBarTest, TapsBesideTheThumbPageAndReleaseReportsTheValue) {
  Paint();
  BarPen(kMsgPenDown, 6, 100);
  EXPECT_EQ(desktop.CaptureHolder(), &bar);
  BarPen(kMsgPenUp, 6, 100);
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);
  EXPECT_EQ(panel.commands, (std::vector<Command>{{kScrollPageForward, 7, 10}, {kScrollReleased, 7, 10}}));
  Clear();
  Paint();  // the thumb moved to 19..37
  BarPen(kMsgPenDown, 6, 10);
  BarPen(kMsgPenUp, 6, 10);
  EXPECT_EQ(panel.commands, (std::vector<Command>{{kScrollPageBack, 7, 0}, {kScrollReleased, 7, 0}}));
}

TEST_F(ScrollBarTest, DraggingMovesOnlyTheOffsetUntilThePenIsLifted) {
  bar.SetScrollStyle(kScrollValueCaption);
  Paint();
  BarPen(kMsgPenDown, 6, 10);
  BarPen(kMsgPenMove, 6, 28);  // 18 of 182 pixels: 9.9, rounded
  EXPECT_EQ(bar.GetScrollValue(), 10);
  BarPen(kMsgPenMove, 6, 28);  // no change: no report
  Paint();
  EXPECT_EQ(std::string(bar.Caption()), "10");
  EXPECT_EQ(At(106, 50 + 25), 0x6418);  // the dragging colour
  BarPen(kMsgPenMove, 300, 1000);       // far below: limited to the end
  EXPECT_EQ(bar.GetScrollValue(), 100);
  BarPen(kMsgPenMove, 6, -40);  // above the bar: a wrapped coordinate, which counts as 0
  EXPECT_EQ(bar.GetScrollValue(), 0);
  BarPen(kMsgPenMove, 6, 55);
  EXPECT_EQ(panel.commands, (std::vector<Command>{{kScrollDragged, 7, 10},
                                                  {kScrollDragged, 7, 100},
                                                  {kScrollDragged, 7, 0},
                                                  {kScrollDragged, 7, 25}}));
  Clear();
  BarPen(kMsgPenUp, 6, 55);
  EXPECT_EQ(panel.commands, (std::vector<Command>{{kScrollReleased, 7, 25}}));
  bar.SetScrollValue(25);  // already the value: stays
  EXPECT_EQ(bar.GetScrollValue(), 25);
}

TEST_F(ScrollBarTest, ArrowButtonsStepByATenthOfThePageAndRepeatWhileHeld) {
  const SurfacePtr arrows = LoadImageResource(126, kBitmapResource);
  ASSERT_NE(arrows, nullptr);
  ImageStrip strip;
  MakeImageStrip(strip, arrows.get(), 2, 2, 0xF81F);
  bar.SetArrowStrip(&strip);
  bar.SetScrollValue(50);
  Paint();
  EXPECT_EQ(bar.Bounds().width, 14);
  // Track 202 - 2 * 17 = 168, thumb 168 / 11 = 15, travelling 153 from 17.
  EXPECT_EQ(bar.ThumbRect().top, 17 + 50 * 153 / 100);

  BarPen(kMsgPenDown, 5, 5);  // back arrow
  BarPen(kMsgPenUp, 5, 5);
  BarPen(kMsgPenDown, 5, 195);  // forward arrow
  BarPen(kMsgPenUp, 5, 195);
  EXPECT_EQ(panel.commands, (std::vector<Command>{{kScrollArrowBack, 7, 49}, {kScrollArrowForward, 7, 50}}));
  Clear();

  Pen(kMsgPenDown, 105, 245);
  RouteQueued();
  for (int ms = 0; ms < 200; ++ms) {
    time.Advance(1);
    RouteQueued();
  }
  Pen(kMsgPenUp, 105, 245);
  RouteQueued();
  EXPECT_EQ(panel.commands.size(), 5u);  // four repeats and the release
  EXPECT_EQ(bar.GetScrollValue(), 55);

  // A tap beside the thumb lifted over an arrow still ends the bar's capture.
  Paint();
  BarPen(kMsgPenDown, 6, 30);  // above the thumb: a page back
  EXPECT_EQ(desktop.CaptureHolder(), &bar);
  BarPen(kMsgPenUp, 5, 5);
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);
  EXPECT_EQ(panel.commands.back(), (Command{kScrollReleased, 7, 45}));

  bar.SetThumbStrip(nullptr);
  EXPECT_EQ(bar.FirstChild(), nullptr);  // the arrows go with their strip
}

TEST_F(ScrollBarTest, SlidersDrawATrackTicksAndTheirThumbImage) {
  const SurfacePtr thumbImage = LoadImageResource(164, kBitmapResource);
  ASSERT_NE(thumbImage, nullptr);
  ImageStrip thumb;
  MakeImageStrip(thumb, thumbImage.get(), 1, 1, 0xF81F);
  UIScrollBar slider;
  slider.SetBounds(20, 280, 200, 10);
  slider.SetScrollStyle(kScrollHorizontal | kScrollTicksAfter);
  slider.SetThumbStrip(&thumb);
  slider.SetScrollRange(0, 100, 0);
  slider.SetScrollValue(50);
  panel.AddChild(&slider);
  Paint();
  EXPECT_EQ(slider.Bounds().height, 21);  // the thumb's height + 4
  // Thumb 9 wide (length 8) travelling 190 pixels, centred on the middle row.
  EXPECT_EQ(slider.ThumbRect().left, 1 + 50 * 190 / 100);
  EXPECT_EQ(slider.ThumbRect().top, 2);
  EXPECT_EQ(At(70, 289), 0xC618);  // the three track lines
  EXPECT_EQ(At(70, 290), 0);
  EXPECT_EQ(At(70, 291), 0x8410);
  EXPECT_EQ(At(25, 299), 0);       // the first tick, below
  EXPECT_EQ(At(25, 281), 0xFFFF);  // none above
  EXPECT_EQ(At(20 + 96 + 4, 282 + 8), GetPixel(*thumbImage, 4, 8));

  SendPen(kMsgPenDown, 20 + 100, 290);
  SendPen(kMsgPenMove, 20 + 119, 290);  // 19 of 190 pixels
  EXPECT_EQ(slider.GetScrollValue(), 60);
  SendPen(kMsgPenUp, 20 + 119, 290);
  EXPECT_EQ(panel.commands.back(), (Command{kScrollReleased, 0, 60}));
}

}  // namespace
