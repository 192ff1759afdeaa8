#include "ui/popup_menu.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_harness.h"
#include "ui/text_layout.h"

namespace {

constexpr Colour kPattern = 0x1234;
constexpr int32_t kRow = 11;  // FontSmall's height

class PopupMenuTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    FillSurface(Screen(), kPattern);
  }
  // The posted input, then the quit message so that no run can wait for ever.
  int32_t Open(int32_t x, int32_t y, std::string_view items) {
    window.Queue().PostQuit(0);
    return menu.RunPopupMenu(display, window, x, y, items);
  }
  // A tap on row `row` of a menu opened at (20, 40).
  void TapRow(int row) { Tap(30, 40 + row * kRow + 5); }

  PopupMenu menu;
};

TEST_F(PopupMenuTest, ATapOnAnItemChoosesIt) {
  TapRow(2);
  EXPECT_EQ(Open(20, 40, "01Set Loop Start,02Set Loop End,00,03Clear Loop Points"), 0);  // the separator
  EXPECT_EQ(LowWord(menu.ReleasePoint()), 0);
  TapRow(1);
  EXPECT_EQ(Open(20, 40, "01Set Loop Start,02Set Loop End,00,03Clear Loop Points"), 2);
  EXPECT_EQ(menu.ReleasePoint(), PackWords(30, 40 + kRow + 5));
  EXPECT_EQ(At(25, 45), kPattern);  // the screen is back
}

TEST_F(PopupMenuTest, SeparatorsAndHeadingsCannotBeChosen) {
  TapRow(2);  // separator
  TapRow(0);  // heading
  TapRow(3);
  EXPECT_EQ(Open(20, 40, "00Loop,01Set Start,00,05Clear"), 5);
}

TEST_F(PopupMenuTest, ATapOutsideClosesTheMenuAndActsOnTheScreenBelow) {
  Pen(kMsgPenDown, 200, 300);
  EXPECT_EQ(Open(20, 40, "01Markers,02Loop Points"), 0);
  WindowMessage message;
  ASSERT_TRUE(window.Queue().Peek(message));
  EXPECT_EQ(message.message, kMsgPenDown);
  EXPECT_EQ(message.lparam, PackWords(200, 300));

  Pen(kMsgPenDown, 30, 45);  // down inside, lifted outside: dismissed
  Pen(kMsgPenUp, 150, 45);
  EXPECT_EQ(Open(20, 40, "01Markers,02Loop Points"), 0);
}

TEST_F(PopupMenuTest, MenusNearAnEdgeMoveInwards) {
  const char* items = "01Markers,02Loop Points";
  const int32_t width = TextWidth(FontSmall, "Loop Points", false) + 10;
  Open(230, 315, items);
  EXPECT_EQ(menu.Area().left, 240 - width - 5);
  EXPECT_EQ(menu.Area().right, 236);
  EXPECT_EQ(menu.Area().bottom, 315);

  menu.SetOpenUpwards(true);
  Open(20, 100, items);
  EXPECT_EQ(menu.Area().bottom, 100);
  Open(20, 10, items);
  EXPECT_EQ(menu.Area().top, 5);
}

TEST_F(PopupMenuTest, CheckMarksAndAcceleratorsWidenTheMenu) {
  const char* items = "01?Metronome,04*Count In,02Toggle Marker\tButton A";
  Pen(kMsgPenMove, 30, 40 + kRow + 5);  // highlights the second row
  window.Post(kMsgSnapshot);
  TapRow(0);
  EXPECT_EQ(Open(20, 40, items), 1);
  const int32_t widest =
      TextWidth(FontSmall, "Toggle Marker", false) + TextWidth(FontSmall, "Button A", false);
  EXPECT_EQ(menu.Area().right - menu.Area().left, widest + 30 + 1);

  const Surface& shown = Snapshot();
  const int32_t middle0 = 40 + kRow / 2, middle1 = 40 + kRow + kRow / 2;
  EXPECT_EQ(GetPixel(shown, 25, middle0 - 2), 0);       // the unticked box's outline
  EXPECT_EQ(GetPixel(shown, 27, middle0), 0xFFFF);      // and its empty inside
  EXPECT_EQ(GetPixel(shown, 27, middle1), 0);           // the ticked box is filled
  EXPECT_EQ(GetPixel(shown, 21, middle1 + 4), 0x85BF);  // the highlighted row
  EXPECT_EQ(GetPixel(shown, 19, 50), 0x07FF);           // frames
  EXPECT_EQ(GetPixel(shown, 18, 50), 0x001F);
}

TEST_F(PopupMenuTest, TheApplicationStyle) {
  menu.UseApplicationStyle();
  window.Post(kMsgSnapshot);
  TapRow(0);
  EXPECT_EQ(Open(20, 40, "01Markers"), 1);
  EXPECT_EQ(GetPixel(Snapshot(), 21, 41), 0x8D7B);
  EXPECT_EQ(GetPixel(Snapshot(), 19, 41), 0xFFFF);
}

TEST_F(PopupMenuTest, EmptyMenusAndQuitting) {
  const int presents = display.PresentCount();
  EXPECT_EQ(Open(20, 40, ""), 0);
  EXPECT_EQ(Open(20, 40, ",,"), 0);
  EXPECT_EQ(display.PresentCount(), presents);

  window.Post(kMsgUser);
  Key(kMsgKeyDown, kKeyReturn);  // keys do nothing here
  EXPECT_EQ(Open(20, 40, "01Markers"), 0);
  EXPECT_EQ(DispatchedCodes(), std::vector<uint32_t>{kMsgUser});
  WindowMessage message;
  EXPECT_EQ(window.Queue().Get(message), 0);  // the quit goes on to the program's loop
  EXPECT_EQ(At(25, 45), kPattern);
}

}  // namespace
