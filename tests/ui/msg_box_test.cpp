#include "ui/msg_box.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/ui_harness.h"

namespace {

class MessageBoxTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    FillSurface(Screen(), 0x1234);
  }
  // The posted input, then the quit message so that no run can wait for ever.
  int32_t Ask(const char* text, int flags) {
    window.Queue().PostQuit(0);
    return MessageBox(display, window, "Question", text, flags);
  }
  int32_t RunBox(TMsgBox& box, const Rect& area, std::string_view text) {
    window.Queue().PostQuit(0);
    return box.Run(display, window, "T", text, &area, kMsgBoxCentred);
  }
  void Enter() {
    Key(kMsgKeyDown, kKeyReturn);
    Key(kMsgKeyUp, kKeyReturn);
  }
  // The colour of `under` seen through a box filled with `colour` at `transparency`.
  static Colour Through(Colour under, Colour colour, int transparency) {
    SurfacePtr pixel = CreateMemorySurface(1, 1);
    FillSurface(*pixel, under);
    FillRect(*pixel, 0, 0, 0, 0, colour, transparency);
    return GetPixel(*pixel, 0, 0);
  }
};

TEST_F(MessageBoxTest, ButtonSetsAnswerWithTheirIds) {
  struct Case {
    int flags;
    bool moveRight;
    int32_t answer;
  } cases[] = {
      {kMsgBoxInformation, false, kMsgBoxOk}, {kMsgBoxInformation, true, kMsgBoxOk},
      {kMsgBoxQuestion, false, kMsgBoxYes},   {kMsgBoxQuestion, true, kMsgBoxNo},
      {kMsgBoxOkCancel, false, kMsgBoxOk},    {kMsgBoxOkCancel | kMsgBoxCentred, true, kMsgBoxCancel},
  };
  for (const Case& c : cases) {
    if (c.moveRight) Key(kMsgKeyUp, kKeyRight);
    Enter();
    EXPECT_EQ(Ask("Do you really want to?", c.flags), c.answer) << c.flags << c.moveRight;
  }
}

TEST_F(MessageBoxTest, TheBoxIsDrawnOverTheScreenWhichIsRestoredAfterwards) {
  window.Post(kMsgSnapshot);
  Enter();
  EXPECT_EQ(Ask("Hello", kMsgBoxInformation), kMsgBoxOk);
  EXPECT_EQ(At(120, 160), 0x1234);  // restored
  EXPECT_EQ(At(0, 0), 0x1234);

  // One line of text: 21 title rows + 5 + 11 + 35 = 72 high, 220 wide, centred at (10, 124).
  const Surface& shown = Snapshot();
  EXPECT_EQ(GetPixel(shown, 9, 123), 0);         // outer frame
  EXPECT_EQ(GetPixel(shown, 8, 122), 0xBE9E);    // box frame
  EXPECT_EQ(GetPixel(shown, 229, 130), 0xBE9E);  // the title band ends light
  EXPECT_NE(GetPixel(shown, 11, 130), 0xBE9E);   // and starts dark
  EXPECT_EQ(GetPixel(shown, 100, 164), Through(0x1234, 0xBE9E, 4));
  EXPECT_EQ(GetPixel(shown, 5, 5), 0x1234);
  // The navy title: the band has plenty of red, the text almost none.
  EXPECT_GT(CountPixels(shown, 15, 129, 80, 145, [](Colour c) { return (c >> 11) < 4; }), 10);
}

TEST_F(MessageBoxTest, LongTextScrollsLineByLineWithArrowsBesideIt) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "Line " + std::to_string(i) + "\r";
  TMsgBox box;
  // 200 high: (200 - 51) / 11 = 13 lines show; the box becomes 21 + 5 + 143 + 35 = 204 high, at top 58.
  const Rect area = {10, 0, 230, 200};
  // The up arrow sits at (208..225, 84..154): disabled at first, drawn in the disabled colour.
  window.Post(kMsgSnapshot);
  Tap(216, 190);  // the down arrow
  window.Post(kMsgSnapshot);
  Enter();
  EXPECT_EQ(RunBox(box, area, text), kMsgBoxOk);
  EXPECT_EQ(box.LineCount(), 30);
  EXPECT_EQ(box.VisibleLines(), 13);
  EXPECT_EQ(box.Area().top, 58);
  EXPECT_EQ(box.Area().bottom, 58 + 204);
  const Surface& scrolled = Snapshot();
  EXPECT_EQ(GetPixel(scrolled, 216, 117), 0);  // enabled once scrolled down
  EXPECT_EQ(At(216, 117), 0x1234);
}

TEST_F(MessageBoxTest, TheUpArrowStartsDisabled) {
  std::string text(40, 'x');
  for (int i = 0; i < 20; ++i) text += "\rmore";
  TMsgBox box;
  window.Post(kMsgSnapshot);
  Enter();
  EXPECT_EQ(RunBox(box, {10, 0, 230, 200}, text), kMsgBoxOk);
  EXPECT_EQ(GetPixel(Snapshot(), 216, 117), 0xA514);
}

TEST_F(MessageBoxTest, TextWrapsAtTheBoxWidthAndKeepsAtLeastTwoLines) {
  TMsgBox box;
  Enter();
  RunBox(box, {10, 0, 230, 200}, "first\r\rthird");
  EXPECT_EQ(box.LineCount(), 3);  // the empty line stays

  // Words wrap within 210 pixels; far fewer lines than fit, so no arrows.
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word ";
  Enter();
  RunBox(box, {10, 0, 230, 200}, words);
  EXPECT_GT(box.LineCount(), 2);
  EXPECT_LT(box.LineCount(), box.VisibleLines());

  // Too low for three lines: two show, and the rest scrolls.
  Enter();
  RunBox(box, {10, 0, 230, 60}, "a\rb\rc\rd\re");
  EXPECT_EQ(box.VisibleLines(), 2);
  EXPECT_EQ(box.Area().bottom - box.Area().top, 21 + 5 + 2 * 11 + 35);
}

TEST_F(MessageBoxTest, QuittingEndsTheBoxAndReachesTheProgramsLoop) {
  window.Post(kMsgUser);
  EXPECT_EQ(Ask("Bye", kMsgBoxQuestion), kPopupQuitting);
  EXPECT_EQ(DispatchedCodes(), std::vector<uint32_t>{kMsgUser});
  WindowMessage message;
  EXPECT_EQ(window.Queue().Get(message), 0);
  EXPECT_EQ(At(120, 160), 0x1234);
}

}  // namespace
