#include "ui/modal_dialog.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_harness.h"
#include "ui/button.h"

namespace {

constexpr Colour kPattern = 0x1234;

// The colour of `under` after a fill with `colour` at `transparency`.
Colour Through(Colour under, Colour colour, int transparency) {
  SurfacePtr pixel = CreateMemorySurface(1, 1);
  FillSurface(*pixel, under);
  FillRect(*pixel, 0, 0, 0, 0, colour, transparency);
  return GetPixel(*pixel, 0, 0);
}

// Presses the point once, at the first tick of the dialog timer.
class TapOnTick : public TObject {
 public:
  TapOnTick(Window& window, int32_t x, int32_t y) : window_(window), point_(PackWords(x, y)) {}
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override {
    if (event == kMsgTimer && wparam == kDialogTimer && !tapped_) {
      window_.Post(kMsgPenDown, 0, point_);
      window_.Post(kMsgPenUp, 0, point_);
      tapped_ = true;
    }
    return Broadcast(event, wparam, lparam);
  }

 private:
  Window& window_;
  intptr_t point_;
  bool tapped_ = false;
};

class ModalDialogTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    ASSERT_TRUE(desktop.Attach(&display, window));
    FillSurface(Screen(), kPattern);
  }
};

TEST(DialogPanel, ThreeBandsFromLightToDark) {
  SurfacePtr surface = CreateMemorySurface(4, 11);
  DialogPanel(*surface, {0, 1, 4, 10});  // thirds of 3 rows from row 1
  EXPECT_EQ(GetPixel(*surface, 0, 0), 0);
  EXPECT_EQ(GetPixel(*surface, 3, 1), kDialogLight);
  EXPECT_EQ(GetPixel(*surface, 3, 3), kDialogLight);
  EXPECT_NE(GetPixel(*surface, 3, 5), kDialogLight);
  EXPECT_EQ(GetPixel(*surface, 3, 6), kDialogDark);  // the gradient ends on the dark colour
  EXPECT_EQ(GetPixel(*surface, 3, 9), kDialogDark);
  EXPECT_EQ(GetPixel(*surface, 3, 10), 0);
}

TEST_F(ModalDialogTest, ADialogRunsOverItsBackgroundUntilAButtonCommand) {
  ModalDialog dialog;
  const Rect area = CentredRect(display, 220, 100);
  EXPECT_EQ(area.left, 10);
  EXPECT_EQ(area.top, 110);
  ASSERT_TRUE(dialog.Open(&display, window, area, "Settings"));
  EXPECT_EQ(CurrentDesktop(), &dialog.Desktop());
  EXPECT_TRUE(window.Queue().HasTimer(kDialogTimer));
  // The background, as presented by the capture.
  EXPECT_EQ(At(5, 5), Through(kPattern, 0, 24));
  EXPECT_EQ(At(110, 140), kDialogLight);
  EXPECT_EQ(At(110, 205), kDialogDark);
  EXPECT_EQ(At(11, 160), 0);              // the frame one pixel inside
  EXPECT_EQ(At(227, 120), kDialogLight);  // the title band ends light

  UIButton ok;
  ok.SetBounds(area.left + 30, area.bottom - 30, 50, 20);
  ok.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  ok.SetCaption(1, "Ok", kCaptionInside);
  ok.SetButtonStyle(kButtonFramed);
  ok.SetFaceColour(kDialogLight);
  TapOnTick tapper(window, area.left + 40, area.bottom - 20);
  dialog.Desktop().AddChild(&ok);
  dialog.Desktop().AddChild(&tapper);

  window.Queue().PostQuit(0);  // a dialog goes on through the quit message
  time.Advance(kDialogTimerPeriodMs);
  const int presents = display.PresentCount();
  WindowMessage command;
  ASSERT_TRUE(dialog.NextCommand(command));
  EXPECT_EQ(command.message, kMsgCommand);
  EXPECT_EQ(command.wparam & 0xFFFF, 1u);
  EXPECT_EQ(display.PresentCount(), presents + 1);                // repainted at the tick
  EXPECT_EQ(At(area.left + 45, area.bottom - 27), kDialogLight);  // the button's face

  dialog.Close();
  EXPECT_FALSE(window.Queue().HasTimer(kDialogTimer));
  EXPECT_EQ(CurrentDesktop(), &desktop);
  EXPECT_EQ(At(5, 5), 0);  // cleared for the owner's repaint
  WindowMessage after;     // the quit the dialog went on through reaches the loops outside it
  bool quitPassedOn = false;
  while (window.Queue().Peek(after)) quitPassedOn = quitPassedOn || after.message == kMsgQuit;
  EXPECT_TRUE(quitPassedOn);
}

TEST_F(ModalDialogTest, ADialogWhoseMessagesCannotBeFetchedOrThatTheSystemClosesEndsAndPassesItOn) {
  ModalDialog dialog;
  ASSERT_TRUE(dialog.Open(&display, window, CentredRect(display, 220, 100), "Lost"));
  dialog.Desktop().Detach();  // its window is gone as far as the dialog can tell
  WindowMessage message;
  EXPECT_FALSE(dialog.NextCommand(message));
  EXPECT_EQ(window.Queue().Get(message), 0);

  // A termination signal's close ends the dialog unanswered and reaches the loop outside it; a plain close
  // (the window's close button, which asks first) does not end it.
  ModalDialog asked;
  ASSERT_TRUE(asked.Open(&display, window, CentredRect(display, 220, 100), "Asked"));
  window.Post(kMsgClose);
  window.Post(kMsgClose, kCloseWithoutAsking);
  window.Post(kMsgCommand, 1);  // what the dialog would have answered, had it gone on
  EXPECT_FALSE(asked.NextCommand(message));
  asked.Close();
  bool closePassedOn = false;
  while (window.Queue().Peek(message))
    closePassedOn = closePassedOn || (message.message == kMsgClose && message.wparam == kCloseWithoutAsking);
  EXPECT_TRUE(closePassedOn);

  ModalDialog unopened;
  EXPECT_FALSE(unopened.Open(nullptr, window, {0, 0, 10, 10}, "None"));
  EXPECT_EQ(CurrentDesktop(), &desktop);
  EXPECT_FALSE(unopened.NextCommand(message));
}

}  // namespace
