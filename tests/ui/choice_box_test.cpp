#include "ui/choice_box.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/ui_harness.h"
#include "ui/button_list.h"

namespace {

class ChoiceBoxTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    FillSurface(Screen(), 0x1234);
  }
  // The posted input, then the quit message so that no run can wait for ever.
  int32_t Choose(const char* title, std::string_view menu, int flags = kChoiceWait) {
    window.Queue().PostQuit(0);
    return ChoiceBox(display, window, title, menu, flags);
  }
  void Enter() {
    Key(kMsgKeyDown, kKeyReturn);
    Key(kMsgKeyUp, kKeyReturn);
  }
};

TEST_F(ChoiceBoxTest, YesAndNoAnswerWithTheirIds) {
  // With a title the two items sit at (50, 146) and (50, 171), 140 x 21.
  Tap(100, 180);
  EXPECT_EQ(Choose("Exit Program?", kYesNoChoices), 2);
  Tap(100, 150);
  EXPECT_EQ(Choose("Exit Program?", kYesNoChoices), 1);
  Enter();  // the first item starts selected
  EXPECT_EQ(Choose("Exit Program?", "07Keep,03Drop"), 7);
  Key(kMsgKeyUp, kKeyDown);
  Enter();
  EXPECT_EQ(Choose(nullptr, "07Keep,03Drop"), 3);

  Enter();
  EXPECT_TRUE(AskYesNo(display, window, "Exit Program?"));
  Key(kMsgKeyUp, kKeyDown);
  Enter();
  EXPECT_FALSE(AskYesNo(display, window, "Exit Program?"));
}

TEST_F(ChoiceBoxTest, TheBoxIsDrawnCentredAndTheScreenRestored) {
  window.Post(kMsgSnapshot);
  Enter();
  EXPECT_EQ(Choose("Exit Program?", kYesNoChoices), 1);
  EXPECT_EQ(At(120, 160), 0x1234);
  const Surface& shown = Snapshot();
  // Frame (45, 113)-(195, 208), grown by 1 and 2 in the two frame colours.
  EXPECT_EQ(GetPixel(shown, 44, 150), 0x07FF);
  EXPECT_EQ(GetPixel(shown, 43, 150), 0x001F);
  EXPECT_EQ(GetPixel(shown, 197, 112), 0x001F);
  EXPECT_EQ(GetPixel(shown, 5, 5), 0x1234);
  EXPECT_EQ(GetPixel(shown, 100, 170), GetPixel(shown, 100, 194));  // darkened between the items
  EXPECT_NE(GetPixel(shown, 100, 170), 0x1234);
  EXPECT_EQ(GetPixel(shown, 60, 150), 0xBE9E);  // an item's face
  // The white title, centred near the top.
  EXPECT_GT(CountPixels(shown, 60, 116, 180, 132, [](Colour c) { return (c >> 11) >= 28 && (c & 31) >= 28; }),
            10);
}

TEST_F(ChoiceBoxTest, ALongMenuScrollsOneItemAtATime) {
  std::string menu;
  for (int id = 11; id <= 25; ++id) menu += std::to_string(id) + "Item " + std::to_string(id) + ",";
  // Ten of the fifteen items fit; moving past the tenth scrolls by one.
  for (int i = 0; i < 10; ++i) Key(kMsgKeyUp, kKeyDown);
  Enter();
  EXPECT_EQ(Choose("Pick", menu), 21);

  for (int i = 0; i < 16; ++i) Key(kMsgKeyUp, kKeyDown);  // scrolls to the end (5 down), and no further
  for (int i = 0; i < 10; ++i) Key(kMsgKeyUp, kKeyUp);    // back to the first row, then one scroll up
  Enter();
  EXPECT_EQ(Choose("Pick", menu), 15);
}

TEST_F(ChoiceBoxTest, AnimationsTakeTwentyMillisecondsAStep) {
  Enter();
  const uint32_t start = time.Milliseconds();
  EXPECT_EQ(Choose("Exit Program?", kYesNoChoices, kChoiceAnimatedWait), 1);
  // A 150 x 95 frame grows in 14 + 9 + 1 steps, and shrinks in as many.
  EXPECT_GE(time.Milliseconds() - start, 2u * 24 * 20);
  EXPECT_EQ(At(120, 160), 0x1234);
}

TEST_F(ChoiceBoxTest, EndsWithoutAChoice) {
  EXPECT_EQ(Choose("Exit Program?", "", kChoiceWait), 0);
  EXPECT_EQ(Choose("Exit Program?", kYesNoChoices, kChoiceOpenAnimation), 0);  // shown, not waited for
  window.Post(kMsgUser);
  EXPECT_EQ(Choose("Exit Program?", kYesNoChoices), kPopupQuitting);
  EXPECT_EQ(DispatchedCodes(), std::vector<uint32_t>{kMsgUser});
  WindowMessage message;
  EXPECT_EQ(window.Queue().Get(message), 0);  // the quit goes on to the program's loop
}

}  // namespace
