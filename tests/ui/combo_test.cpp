/*
 * Checks how a drop-down combo opens, takes input, reports a choice and paints, by sending pen,
 * key and window messages through a desktop on a headless screen. The fixture puts the combo and a
 * green button into a panel that logs the commands it is sent. While its list is open, the combo
 * holds the pen capture, is the desktop's overlay and gives its list the focus; closing has to
 * undo all three. A changed selection reaches the panel when the list closes, not before.
 */
#include "ui/combo.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/ui_harness.h"
#include "ui/button.h"

namespace {

using Command = CommandLog::Command;

class ComboTest : public HeadlessScreen {
 protected:
  static constexpr int32_t kLeft = 20, kTop = 30, kWidth = 120;
  static constexpr uint16_t kId = 5;

  void SetUp() override {
    HeadlessScreen::SetUp();
    ASSERT_TRUE(desktop.Attach(&display, window));
    panel.SetBounds(0, 0, 240, 320);
    desktop.AddChild(&panel);
    const ListColumn column = {kWidth, 0};
    combo.InitCombo(kLeft, kTop, kWidth, 4, 10, &FontSmall, nullptr, std::span(&column, 1));
    combo.SetCaption(kId, nullptr, kCaptionAboveLeft);
    panel.AddChild(&combo);
    // A widget the open list covers.
    below.SetBounds(kLeft, kTop + 30, kWidth, 40);
    below.SetButtonStyle(kButtonFramed);
    below.SetFaceColour(0x07E0);
    // Added after the combo, so in plain child order the button would be painted over the open
    // list; being the overlay is what puts the list on top.
    panel.AddChild(&below);
  }
  void AddItems() {
    for (const char* name : {"One", "Two", "Three", "Four", "Five", "Six"}) combo.List().AddItem(name, 0, 0);
    combo.List().SetSelection(0);
  }
  int32_t BoxHeight() const { return FontSmall.height + 4; }
  void TapBox() {
    SendPen(kMsgPenDown, kLeft + 10, kTop + 5);
    SendPen(kMsgPenUp, kLeft + 10, kTop + 5);
  }
  // A row of the open list.
  void TapRow(int32_t row) {
    // Skips the closed box and one more pixel, then aims 5 pixels into the row. This holds only
    // while the list is not scrolled.
    const int32_t y = kTop + BoxHeight() + 1 + row * combo.List().RowHeight() + 5;
    SendPen(kMsgPenDown, kLeft + 20, y);
    SendPen(kMsgPenUp, kLeft + 20, y);
  }
  void Paint() {
    FillSurface(Screen(), 0x1111);
    desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(&Screen()), 0);
  }
  // The closed state is checked as a whole, because a leftover capture, overlay or focus would go
  // on steering input or painting after the list has gone.
  void ExpectClosed() {
    EXPECT_FALSE(combo.IsOpen());
    EXPECT_EQ(combo.Bounds().height, BoxHeight());
    EXPECT_EQ(desktop.CaptureHolder(), nullptr);
    EXPECT_EQ(desktop.Overlay(), nullptr);
    EXPECT_EQ(desktop.Focus(), nullptr);
    EXPECT_FALSE(combo.List().Flags() & kFlagVisible);
  }

  CommandLog panel;
  UICombo combo;
  UIButton below;
};

TEST_F(ComboTest, OpensOverEverythingWithThePenAndFocusAndClosesQuietlyWhenNothingChanged) {
  TapBox();  // no items: nothing to open
  ExpectClosed();

  AddItems();
  TapBox();
  EXPECT_TRUE(combo.IsOpen());
  EXPECT_EQ(combo.Bounds().height, BoxHeight() + combo.List().HeightForRows(4));
  EXPECT_EQ(desktop.CaptureHolder(), &combo);
  EXPECT_EQ(desktop.Overlay(), &combo);
  EXPECT_EQ(desktop.Focus(), &combo.List());
  EXPECT_TRUE(combo.List().ScrollBar().Flags() & kFlagVisible);  // six items in four rows

  Paint();  // the list lies over the widget below
  EXPECT_EQ(At(kLeft + 60, kTop + 50), 0xFFFF);
  // A second tap on the box closes the list with the selection still at 0, so the panel hears
  // nothing.
  TapBox();
  ExpectClosed();
  EXPECT_TRUE(panel.commands.empty());
  Paint();
  EXPECT_EQ(At(kLeft + 60, kTop + 50), 0x07E0);
}

TEST_F(ComboTest, ChoosingAnItemClosesTheListAndNotifies) {
  AddItems();
  TapBox();
  TapRow(2);
  ExpectClosed();
  EXPECT_EQ(combo.List().GetSelection(), 2);
  EXPECT_EQ(panel.commands,
            (std::vector<Command>{{kListSelectionChanged, kId, reinterpret_cast<intptr_t>(&combo)}}));

  // The keys work in the open list; the change is reported when it closes.
  panel.commands.clear();
  TapBox();
  // Each key moves the selection down one row, from 2 to 4, but the panel hears of it once, at the
  // closing tap.
  desktop.HandleMessage(kMsgKeyDown, kKeyDown, 0);
  desktop.HandleMessage(kMsgKeyDown, kKeyDown, 0);
  EXPECT_TRUE(panel.commands.empty());
  TapBox();
  EXPECT_EQ(combo.List().GetSelection(), 4);
  EXPECT_EQ(panel.commands.size(), 1u);
}

TEST_F(ComboTest, APenLiftedOutsideOrTheWindowLosingFocusCloses) {
  AddItems();
  SendPen(kMsgPenDown, kLeft + 10, kTop + 5);
  // The press has opened the list, and the capture brings this move and the lift to the combo
  // although both lie far outside it.
  SendPen(kMsgPenMove, 230, 300);
  SendPen(kMsgPenUp, 230, 300);
  ExpectClosed();

  TapBox();
  desktop.HandleMessage(kMsgActivate, 1, 0);
  EXPECT_TRUE(combo.IsOpen());
  desktop.HandleMessage(kMsgActivate, 0, 0);
  ExpectClosed();

  TapBox();
  SendPen(kMsgPenDown, 230, 300);  // a tap anywhere else
  ExpectClosed();
  EXPECT_TRUE(panel.commands.empty());
}

TEST_F(ComboTest, TheBoxShowsTheChoiceBesideABevelledArrowButton) {
  AddItems();
  combo.SetComboColours(0xFFFF, 0, 0xFFFF, 0x8D7B);
  const int32_t right = kLeft + kWidth, bottom = kTop + BoxHeight();
  const int32_t buttonLeft = right - 14;
  // The box background is 0 here, so a pixel that is not black between the frame and the arrow
  // button counts as text.
  const auto textInk = [&] {
    return CountPixels(Screen(), kLeft + 1, kTop + 1, buttonLeft, bottom, [](Colour c) { return c != 0; });
  };
  Paint();
  EXPECT_EQ(At(kLeft, kTop), 0xFFFF);                 // frame
  EXPECT_EQ(At(buttonLeft + 3, bottom - 1), 0x4208);  // raised: dark below
  EXPECT_EQ(At(buttonLeft + 1, kTop + 3), 0xC618);    // and light on the left
  EXPECT_EQ(At(buttonLeft + 3, kTop + 3), 0x8D7B);    // face
  const int shown = textInk();
  EXPECT_GT(shown, 0);
  combo.SetComboText("A much longer text");
  Paint();
  EXPECT_GT(textInk(), shown);

  TapBox();
  Paint();
  EXPECT_EQ(At(buttonLeft + 3, bottom - 1), 0xC618);  // sunken: light below
  EXPECT_EQ(At(buttonLeft + 1, kTop + 3), 0x4208);    // and dark on the left
  EXPECT_EQ(At(kLeft + 60, kTop + 50), 0);            // the list's black background
  // The list's scroll thumb takes the face colour.
  const UIScrollBar& bar = combo.List().ScrollBar();
  // The thumb is placed within the bar and the bar within the list, whose top is the box's bottom
  // edge, so the offsets add up to the thumb's middle on the screen.
  const Rect& thumb = bar.ThumbRect();
  EXPECT_EQ(At(kLeft + bar.Bounds().x + (thumb.left + thumb.right) / 2,
               kTop + BoxHeight() + bar.Bounds().y + (thumb.top + thumb.bottom) / 2),
            0x8D7B);
}

}  // namespace
