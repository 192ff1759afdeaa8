#include "ui/knob.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_harness.h"
#include "ui/images.h"

namespace {

constexpr int32_t kSize = 40;
constexpr int32_t kFrames = 63;

// Frame f of the strip is filled with colour f + 1, so the screen shows which frame is drawn.
SurfacePtr NumberedStrip() {
  SurfacePtr strip = CreateMemorySurface(kSize, kSize * kFrames);
  for (int32_t f = 0; f < kFrames; ++f) FillRect(*strip, 0, f * kSize, kSize - 1, (f + 1) * kSize - 1, f + 1);
  return strip;
}

// White within 12 pixels of each frame's centre, black elsewhere, so a scale around the knob stays visible.
SurfacePtr DiscMask() {
  SurfacePtr mask = CreateMemorySurface(kSize, kSize * kFrames);
  for (int32_t y = 0; y < mask->height; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      const int32_t dx = x - kSize / 2, dy = y % kSize - kSize / 2;
      if (dx * dx + dy * dy < 144) PutPixel(*mask, x, y, 0xFFFF);
    }
  }
  return mask;
}

class KnobTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    ASSERT_TRUE(desktop.Attach(&display, window));
    desktop.AddChild(&panel);
    panel.SetBounds(0, 0, 240, 320);
    // Centred on (70, 70), as the effect panels place their knobs.
    knob.SetBounds(50, 50, kSize, kSize + 10);
    knob.SetCaption(9, nullptr, kCaptionBelow);
    knob.SetKnobStrips(strip.get(), mask.get());
    panel.AddChild(&knob);
  }
  // Presses at the knob's centre, moves through the x positions, and lifts.
  void Drag(std::initializer_list<int32_t> xs, int32_t y = 70) {
    SendPen(kMsgPenDown, 70, 70);
    int32_t lastX = 70;
    for (int32_t x : xs) SendPen(kMsgPenMove, lastX = x, y);
    SendPen(kMsgPenUp, lastX, y);
  }
  void Paint() {
    FillSurface(Screen(), 0xFFFF);
    desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(&Screen()), 0);
  }

  SurfacePtr strip = NumberedStrip();
  SurfacePtr mask = DiscMask();
  CommandLog panel;
  UIKnob knob;
};

TEST_F(KnobTest, DraggingSidewaysCoversTheRangeIn128Pixels) {
  knob.SetKnobRange(0, 64);
  knob.SetKnobValue(0);
  Drag({100, 134});
  EXPECT_EQ(knob.GetKnobValue(), 32);
  EXPECT_EQ(knob.Frame(), 31);  // (32 * 62) / 64
  EXPECT_EQ(panel.commands, (std::vector<CommandLog::Command>{
                                {kKnobTurned, 9, 15}, {kKnobTurned, 9, 32}, {kKnobReleased, 9, 32}}));
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);
  Paint();
  EXPECT_EQ(At(70, 70), 32);  // frame 31 is drawn
}

TEST_F(KnobTest, DragsStopAtTheEndsAndIgnoreVerticalMovement) {
  knob.SetKnobRange(-10, 10);
  knob.SetKnobValue(5);
  EXPECT_EQ(knob.Frame(), 46);
  Drag({70, 70}, 0);  // straight up
  EXPECT_EQ(knob.GetKnobValue(), 5);
  EXPECT_EQ(panel.commands, (std::vector<CommandLog::Command>{{kKnobReleased, 9, 5}}));
  Drag({-500});
  EXPECT_EQ(knob.GetKnobValue(), -10);
  EXPECT_EQ(knob.Frame(), 0);
  Drag({1000});
  EXPECT_EQ(knob.GetKnobValue(), 10);
  EXPECT_EQ(knob.Frame(), 62);

  knob.SetKnobValue(11);  // outside the range: ignored
  EXPECT_EQ(knob.GetKnobValue(), 10);
  knob.SetKnobRange(3, 3);  // an empty range shows the first frame
  knob.SetKnobValue(3);
  Drag({120});
  EXPECT_EQ(knob.GetKnobValue(), 3);
  EXPECT_EQ(knob.Frame(), 0);
}

TEST_F(KnobTest, EndlessKnobsStepByAQuarterOfTheMovementAndWrapTheFrame) {
  knob.SetKnobMode(kKnobEndless);
  knob.SetKnobRange(0, 1000);
  knob.SetKnobValue(500);
  EXPECT_EQ(knob.Frame(), 0);  // the frame does not follow the value
  SendPen(kMsgPenDown, 70, 70);
  SendPen(kMsgPenMove, 66, 70);
  EXPECT_EQ(knob.GetKnobValue(), 499);
  EXPECT_EQ(knob.Frame(), 62);
  SendPen(kMsgPenMove, 70, 70);
  EXPECT_EQ(knob.Frame(), 0);
  SendPen(kMsgPenMove, 78, 70);
  EXPECT_EQ(knob.GetKnobValue(), 502);
  EXPECT_EQ(knob.Frame(), 2);
  SendPen(kMsgPenMove, 81, 70);  // 3 pixels: less than a step
  EXPECT_EQ(knob.GetKnobValue(), 502);
  SendPen(kMsgPenUp, 81, 70);
  EXPECT_EQ(panel.commands.size(), 4u);  // three frame changes and the release
}

TEST_F(KnobTest, OnlyTheCircleTakesThePen) {
  knob.SetKnobRange(0, 64);
  SendPen(kMsgPenDown, 52, 52);  // a corner of the rectangle
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);
  SendPen(kMsgPenDown, 70, 89);  // 19 below the centre: inside a radius of 20
  EXPECT_EQ(desktop.CaptureHolder(), &knob);
  SendPen(kMsgPenUp, 70, 89);

  knob.SetKnobRadius(18);
  SendPen(kMsgPenDown, 70, 88);
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);
  knob.SetFlags(kFlagVisible | kFlagIgnoresPen);
  EXPECT_EQ(knob.HandleMessage(kMsgPenDown, 0, PackWords(20, 20)), 0);
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);

  UIKnob bare;  // no strips: neither drawn nor turned
  EXPECT_EQ(bare.HandleMessage(kMsgPenDown, 0, PackWords(0, 0)), 0);
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);
}

TEST_F(KnobTest, TheScaleHasTicksFromSevenToFiveOClockWithNumbers) {
  knob.SetKnobRange(0, 64);
  knob.SetKnobRadius(18);
  knob.SetKnobScale(210, 300, 8, 0x0000, 0xF800);
  EXPECT_EQ(knob.TickCount(), 9);
  knob.SetLabelFont(&FontSmall);
  Paint();
  // The first tick points down-left at 210 degrees, (sin, -cos) = (-0.5, 0.87): from (-7, 12) to (-11, 19).
  EXPECT_EQ(At(70 - 7, 70 + 12), 0);
  EXPECT_EQ(At(70, 70 + 14), 0xFFFF);  // none straight down, in the gap of the scale
  // The numbers are drawn in the label colour; "0" is centred 28 pixels out along the first tick.
  int red = 0;
  for (int32_t y = 85; y < 105; ++y) {
    for (int32_t x = 48; x < 64; ++x) red += (At(x, y) >> 11) > 20 && ((At(x, y) >> 5) & 63) < 16;
  }
  EXPECT_GT(red, 3);
  EXPECT_EQ(At(70, 70), 1);  // the knob itself, frame 0
}

TEST_F(KnobTest, AKnobReachingPastTheScreenEdgeIsDrawnInPart) {
  knob.SetKnobRange(0, 64);
  knob.SetKnobScale(210, 300, 8, 0x0000, 0x0000);
  knob.SetBounds(-20, 300, kSize, kSize + 10);
  Paint();
  EXPECT_EQ(At(0, 310), 1);
  EXPECT_EQ(At(5, 315), 1);
}

TEST_F(KnobTest, TheShippedStripsHaveSixtyThreeFrames) {
  const SurfacePtr frames = LoadImageResource(171, "GIF");
  const SurfacePtr masks = LoadImageResource(170, "GIF");
  ASSERT_NE(frames, nullptr);
  ASSERT_NE(masks, nullptr);
  UIKnob shipped;
  shipped.SetKnobStrips(frames.get(), masks.get());
  shipped.SetKnobRange(0, 62);
  shipped.SetKnobValue(62);
  EXPECT_EQ(shipped.Frame(), 62);
}

}  // namespace
