#include "ui/button_list.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_harness.h"

namespace {

class ButtonListTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    FillSurface(Screen(), 0x1234);
    // Three buttons in a row: 10..60, 70..120, 130..180; rows 100..120.
    list.AddButton(1, "One", 10, 100, 50, 20, kEntrySelected);
    list.AddButton(2, "Two", 70, 100, 50, 20, 0);
    list.AddButton(3, "Three", 130, 100, 50, 20, 0);
  }
  // The quit message after the posted input ends a run that would otherwise wait for more.
  int32_t Run(ButtonList& buttons) {
    window.Queue().PostQuit(0);
    return buttons.Run(display, window);
  }
  int32_t Run() { return Run(list); }

  ButtonList list{&FontSmall};
};

TEST_F(ButtonListTest, ThePenActivatesTheEntryItWentDownAndCameUpOn) {
  Pen(kMsgPenDown, 80, 110);
  Pen(kMsgPenMove, 150, 110);  // dragged off: released without activating
  Pen(kMsgPenUp, 150, 110);
  Pen(kMsgPenDown, 140, 110);
  Pen(kMsgPenUp, 141, 111);
  EXPECT_EQ(Run(), 3);
  EXPECT_TRUE(list.Find(3)->flags & kEntrySelected);  // the pen moved the selection
  EXPECT_FALSE(list.Find(1)->flags & kEntrySelected);
  EXPECT_FALSE(list.Find(3)->flags & kEntryPressed);
}

TEST_F(ButtonListTest, DisabledHiddenAndUnselectableEntries) {
  list.EnableButton(2, false);
  list.Find(3)->flags |= kEntryHidden;
  list.AddButton(kListScrollDown, nullptr, 190, 100, 20, 20, kEntryNotSelectable);
  Tap(80, 110);
  Tap(150, 110);
  Tap(200, 110);  // pressable, but it does not take the selection
  EXPECT_EQ(Run(), kListScrollDown);
  EXPECT_TRUE(list.Find(1)->flags & kEntrySelected);
  list.EnableButton(2, true);
  EXPECT_FALSE(list.Find(2)->flags & kEntryDisabled);
}

TEST_F(ButtonListTest, KeysMoveTheSelectionAndEnterActivatesIt) {
  list.EnableButton(2, false);
  Key(kMsgKeyUp, kKeyRight);  // skips the disabled entry
  Key(kMsgKeyUp, kKeyDown);   // wraps to the first
  Key(kMsgKeyUp, kKeyLeft);   // and back to the last
  Key(kMsgKeyDown, kKeyReturn);
  Key(kMsgKeyUp, kKeyReturn);
  EXPECT_EQ(Run(), 3);

  ButtonList noWrap(&FontSmall, kListNoWrap);
  noWrap.AddButton(1, "A", 0, 0, 10, 10, kEntrySelected);
  noWrap.AddButton(2, "B", 20, 0, 10, 10, 0);
  Key(kMsgKeyUp, kKeyUp);
  EXPECT_EQ(Run(noWrap), kListScrollUp);
  Key(kMsgKeyUp, kKeyDown);
  Key(kMsgKeyUp, kKeyDown);
  EXPECT_EQ(Run(noWrap), kListScrollDown);
}

TEST_F(ButtonListTest, WithoutKeysOnlyThePenCounts) {
  ButtonList penOnly(&FontSmall, kListNoKeys);
  penOnly.AddButton(5, "Go", 10, 10, 30, 20, kEntrySelected);
  Key(kMsgKeyDown, kKeyReturn);
  Key(kMsgKeyUp, kKeyReturn);
  Tap(20, 20);
  EXPECT_EQ(Run(penOnly), 5);
}

TEST_F(ButtonListTest, TheQuitMessageEndsTheLoopAndIsPostedAgain) {
  window.Post(kMsgUser, 1);
  window.Post(kMsgPaint);
  window.Post(kMsgEraseBackground);
  EXPECT_EQ(Run(), kPopupQuitting);
  EXPECT_EQ(DispatchedCodes(), std::vector<uint32_t>{kMsgUser});  // paint requests are its own business
  WindowMessage message;
  EXPECT_EQ(window.Queue().Get(message), 0);
}

TEST_F(ButtonListTest, EntriesAreDrawnOverTheCapturedScreenWhileActive) {
  list.Find(2)->flags |= kEntryPressed;
  window.Post(kMsgSnapshot);
  Tap(20, 110);
  EXPECT_EQ(Run(), 1);
  const Surface& shown = Snapshot();
  EXPECT_EQ(GetPixel(shown, 5, 5), 0x1234);     // the captured screen
  EXPECT_EQ(GetPixel(shown, 10, 100), 0xF800);  // the selected entry's frame
  EXPECT_EQ(GetPixel(shown, 30, 103), 0xC618);  // and its background
  EXPECT_EQ(GetPixel(shown, 70, 100), 0);       // a plain frame
  SurfacePtr darkened = CreateMemorySurface(1, 1);
  FillSurface(*darkened, 0xC618);
  FillRect(*darkened, 0, 0, 0, 0, 0, 28);
  EXPECT_EQ(GetPixel(shown, 73, 103), GetPixel(*darkened, 0, 0));  // pressed: darkened

  // While the window is inactive nothing is drawn.
  window.Post(kMsgActivate, 0);
  Tap(20, 110);
  const int presents = display.PresentCount();
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(display.PresentCount(), presents + 2);  // the capture and the pass before the deactivation
}

TEST_F(ButtonListTest, AtMost64Entries) {
  ButtonList full;
  for (int i = 0; i < ButtonList::kMaxEntries; ++i) EXPECT_TRUE(full.AddButton(i + 1, "x", 0, 0, 1, 1, 0));
  EXPECT_FALSE(full.AddButton(99, "x", 0, 0, 1, 1, 0));
  EXPECT_EQ(full.Count(), ButtonList::kMaxEntries);
}

}  // namespace
