/*
 * Runs real widgets under a headless desktop: pen input goes through the desktop to the buttons,
 * and the panel that holds them records the commands they send. Appearance is tested by painting
 * the desktop into the screen surface and probing single pixels. Input sent with SendPen shows its
 * effect at once in these tests, while queued input and timers need RouteQueued, with the clock
 * moved by hand. Static texts, group boxes and progress bars are covered through the same panel.
 */
#include "ui/button.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/surface_picture.h"
#include "tests/ui/ui_harness.h"
#include "ui/group_box.h"
#include "ui/progress.h"
#include "ui/static_text.h"
#include "ui/text_layout.h"

namespace {

constexpr Colour kWhite = 0xFFFF;

class ButtonTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    // A fatal assertion in SetUp also skips the test body, which could do nothing useful without
    // an attached desktop.
    ASSERT_TRUE(desktop.Attach(&display, window));
    panel.SetBounds(0, 0, 240, 320);
    desktop.AddChild(&panel);
  }
  // A button of the panel at (x, y), 40 x 20.
  void Place(UIButton& button, uint16_t id, uint32_t style, int32_t x = 20, int32_t y = 20) {
    button.SetBounds(x, y, 40, 20);
    button.SetCaption(id, nullptr, kCaptionInside);
    button.SetButtonStyle(style);
    panel.AddChild(&button);
  }
  void Paint() {
    // Clearing to 0x1111 before each paint removes the previous picture, so a probe that still
    // reads 0x1111 was not drawn on.
    FillSurface(Screen(), 0x1111);
    desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(&Screen()), 0);
  }
  CommandLog panel;
};

TEST_F(ButtonTest, AClickCountsOnlyWhenThePenIsLiftedOverTheButton) {
  UIButton ok;
  Place(ok, 1, kButtonFramed);
  SendPen(kMsgPenDown, 30, 30);
  EXPECT_EQ(desktop.CaptureHolder(), &ok);
  SendPen(kMsgPenMove, 100, 100);  // off: the capture still brings the pen here
  Paint();
  // One pixel inside the button's corner: white is the raised bevel, 0x4208 the pressed one.
  EXPECT_EQ(At(21, 21), kWhite);  // raised again
  // A release outside sends no command but must still give up the capture, or later pen input
  // would go on reaching this button.
  SendPen(kMsgPenUp, 100, 100);
  EXPECT_TRUE(panel.commands.empty());
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);

  SendPen(kMsgPenDown, 30, 30);
  SendPen(kMsgPenMove, 100, 100);
  SendPen(kMsgPenMove, 35, 25);
  Paint();
  EXPECT_EQ(At(21, 21), 0x4208);  // pressed
  SendPen(kMsgPenUp, 35, 25);
  EXPECT_EQ(panel.Ids(), std::vector<uint16_t>{1});
  EXPECT_FALSE(ok.TestStyle(kButtonPenInside));
  EXPECT_FALSE(ok.TestStyle(kButtonTracking));
}

TEST_F(ButtonTest, ATogglePostsEachClickAndComesBackAfterTwo) {
  UIButton toggle;
  Place(toggle, 4, kButtonFramed | kButtonToggle);
  toggle.SetFlags(kFlagVisible | kFlagPostsCommands);
  std::vector<WindowMessage> posted;
  for (int click = 0; click < 2; ++click) {
    Tap(30, 30);
    WindowMessage message;
    // Empties the queue after each click and keeps the command messages, which carry the button's
    // id in wparam and its address in lparam.
    while (desktop.PeekEvent(message)) {
      if (message.message == kMsgCommand) posted.push_back(message);
    }
    EXPECT_EQ(toggle.TestStyle(kButtonOn), click == 0);
  }
  EXPECT_EQ(panel.Ids(), (std::vector<uint16_t>{4, 4}));
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].wparam, 4u);
  EXPECT_EQ(posted[0].lparam, reinterpret_cast<intptr_t>(&toggle));
}

// Groups depend on the order of the children: a, b and c form the first, d and e the second. A
// group runs from its start button to the next group start, a widget that is not a button, or a
// button without the radio style.
TEST_F(ButtonTest, RadioButtonsCheckOnlyWithinTheirGroup) {
  UIButton a, b, c, d, e, plain;
  Place(a, 1, kButtonRadio | kButtonGroupStart | kButtonOn, 0, 0);
  Place(b, 2, kButtonRadio, 50, 0);
  Place(c, 3, kButtonRadio, 100, 0);
  Place(d, 4, kButtonRadio | kButtonGroupStart | kButtonOn, 150, 0);
  Place(e, 5, kButtonRadio, 0, 50);
  TObject notAButton;
  panel.AddChild(&notAButton);
  Place(plain, 6, kButtonRadio | kButtonOn, 50, 50);

  TapWidget(c.Id());
  RouteQueued();
  EXPECT_EQ((std::vector<bool>{a.TestStyle(kButtonOn), b.TestStyle(kButtonOn), c.TestStyle(kButtonOn),
                               d.TestStyle(kButtonOn)}),
            (std::vector<bool>{false, false, true, true}));

  SelectRadio(e, 5);  // from inside the second group: its start is d
  EXPECT_FALSE(d.TestStyle(kButtonOn));
  EXPECT_TRUE(e.TestStyle(kButtonOn));
  EXPECT_TRUE(c.TestStyle(kButtonOn));
  EXPECT_TRUE(plain.TestStyle(kButtonOn));  // beyond a widget that is not a button

  // Selecting a therefore no longer reaches c, and both end up on.
  b.ClearStyleBits(kButtonRadio);  // the walk from a stops at the first non-radio button
  SelectRadio(a, 1);
  EXPECT_TRUE(a.TestStyle(kButtonOn));
  EXPECT_TRUE(c.TestStyle(kButtonOn));
}

TEST_F(ButtonTest, AnAutoRepeatButtonStepsEvery50MillisecondsWhileHeld) {
  UIButton arrow;
  Place(arrow, 2, kButtonAutoRepeat);
  Pen(kMsgPenDown, 30, 30);
  RouteQueued();
  EXPECT_TRUE(window.Queue().HasTimer(kAutoRepeatTimer));
  // The clock moves 1 ms at a time with the queue served after each step, so no repeat is passed
  // over: 500 / 50 gives 10 commands, and the release adds the eleventh.
  for (int ms = 0; ms < 500; ++ms) {
    time.Advance(1);
    RouteQueued();
  }
  EXPECT_EQ(panel.commands.size(), 10u);
  Pen(kMsgPenUp, 30, 30);
  RouteQueued();
  EXPECT_EQ(panel.commands.size(), 11u);
  EXPECT_FALSE(window.Queue().HasTimer(kAutoRepeatTimer));
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);
  // A stray timer tick after the release repeats nothing.
  desktop.HandleMessage(kMsgTimer, kAutoRepeatTimer, 0);
  EXPECT_EQ(panel.commands.size(), 11u);
}

TEST_F(ButtonTest, FramesFollowTheStyleAndState) {
  // Button at (20, 20), 40 x 20, over 0x1111: probes outside its corner, on it, just inside, on the bottom
  // bevel line and on the face.
  constexpr Colour kBack = 0x1111;
  // Switching a framed button on swaps the white and 0x4208 bevel lines and leaves the face at
  // 0xC618. Flat buttons leave the face as background; their raised outline lies one pixel outside
  // the bounds, at (19, 19), and kButtonNoRaisedOutline removes it.
  struct Case {
    uint32_t style;
    Colour outside, corner, inside, bottom, face;
  } cases[] = {
      {kButtonFramed, kBack, 0, kWhite, 0x4208, 0xC618},
      {kButtonFramed | kButtonOn, kBack, 0, 0x4208, kWhite, 0xC618},
      {kButtonFramed | kButtonFlat, 0, 0xC618, kBack, 0, kBack},
      {kButtonFramed | kButtonFlat | kButtonOn, 0, 0, kBack, kBack, kBack},
      {kButtonFramed | kButtonFlat | kButtonNoRaisedOutline, kBack, kBack, kBack, kBack, kBack},
  };
  for (const Case& c : cases) {
    UIButton button;
    Place(button, 1, c.style);
    Paint();
    SCOPED_TRACE(c.style);
    EXPECT_EQ(At(19, 19), c.outside);
    EXPECT_EQ(At(20, 20), c.corner);
    EXPECT_EQ(At(21, 21), c.inside);
    EXPECT_EQ(At(30, 39), c.bottom);
    EXPECT_EQ(At(30, 30), c.face);
    // Being on adds the pressed bit to the caption's placement; a raised button must not have it.
    EXPECT_EQ(button.CaptionPlacement() & kCaptionPressed, (c.style & kButtonOn) ? kCaptionPressed : 0);
  }
}

TEST_F(ButtonTest, ImageFacesShowTheNormalRowRaisedAndTheFirstRowPressed) {
  // Two columns, two rows of 2 x 2 cells: pixel values 1.. row by row.
  const SurfacePtr picture = NumberedSurface(4, 4);
  // Cell (column, row) starts at picture pixel (2 * column, 2 * row), whose value is y * 4 + x +
  // 1. Column 1 of row 1 thus begins with 2 * 4 + 2 + 1 = 11, and column 1 of row 0 with 3.
  ImageStrip strip;
  MakeImageStrip(strip, picture.get(), 2, 2, 0xF81F);
  UIButton led;
  Place(led, 1, 0, 10, 10);
  led.SetButtonImage(&strip, 1);
  Paint();
  EXPECT_EQ(At(10, 10), 11);  // column 1, row 1
  led.SetStyleBits(kButtonOn);
  Paint();
  EXPECT_EQ(At(10, 10), 3);  // column 1, row 0

  UIButton framed;  // framed: centred 2 pixels down, and 2 more while pressed
  Place(framed, 2, kButtonFramed | kButtonOn, 100, 100);
  framed.SetButtonImage(&strip, 0);
  Paint();
  // Across, a 2-pixel cell in 40 pixels starts at (40 - 2) / 2 = 19, plus 2 for being pressed;
  // down, it is 2 + 2. The value 1 is the top left pixel of cell (0, 0).
  EXPECT_EQ(At(100 + 19 + 2, 104), 1);
}

TEST_F(ButtonTest, StaticsSwallowThePenAndGroupBoxesDrawTheirCaptionInTheGap) {
  UIStatic label;
  label.SetBounds(0, 0, 100, 100);
  label.SetCaptionCopy("Level", 0);
  panel.AddChild(&label);
  UIButton below;
  Place(below, 1, 0, 10, 10);
  // (20, 20) lies in both widgets; the static, added first, gets the pen and keeps it from the
  // button.
  SendPen(kMsgPenDown, 20, 20);
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);  // the button under the static saw nothing

  desktop.SetFont(&FontSmall);
  UIGroupBox group;
  group.SetBounds(120, 150, 100, 50);
  group.SetCaption(0, "Mix", 0);
  panel.AddChild(&group);
  Paint();
  const int32_t gapEnd = 120 + TextWidth(FontSmall, "Mix", false) + 15;
  EXPECT_EQ(At(121, 150), 0);
  EXPECT_EQ(At(126, 150), 0x1111);  // the gap holds the caption's cell
  EXPECT_EQ(At(gapEnd, 150), 0);    // the line goes on after the caption
  // The right and bottom lines lie at x + width and y + height, 220 and 200, one pixel beyond the
  // nominal size.
  EXPECT_EQ(At(220, 175), 0);       // right side
  EXPECT_EQ(At(170, 200), 0);       // bottom
  // Looks for caption pixels around the line's height, staying clear of the line on both sides of
  // the gap; the exact letter shapes do not matter.
  EXPECT_GT(CountPixels(Screen(), 130, 145, gapEnd - 5, 156, [](Colour c) { return c != 0x1111; }), 5);
}

TEST_F(ButtonTest, ProgressBarsFillInProportionAndShowOnlyTheFrameWhenInvalid) {
  UIProgress progress;
  // A width of 101 leaves 100 pixels for the bar, from x = 11, so 50 of 100 fills 11 to 60.
  progress.SetBounds(10, 200, 101, 10);
  panel.AddChild(&progress);
  progress.SetProgress(50, 100);
  Paint();
  EXPECT_EQ(At(10, 205), 0);       // frame
  EXPECT_NE(At(60, 205), 0x1111);  // the 50th bar pixel
  EXPECT_EQ(At(61, 205), 0x1111);  // beyond the bar
  EXPECT_EQ(At(60, 210), 0);       // frame below

  // A value above the maximum and a maximum of 0 both count as invalid. Column 20 would be filled
  // by any bar of 10 pixels or more.
  for (const auto& [value, maximum] : {std::pair{101, 100}, std::pair{5, 0}}) {
    progress.SetProgress(value, maximum);
    Paint();
    EXPECT_EQ(At(20, 205), 0x1111);
  }
}

}  // namespace
