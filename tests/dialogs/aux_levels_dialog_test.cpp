// The aux sends and returns dialog: its controls write the levels at once and follow values changed
// elsewhere, and the dialog itself, run on the headless screen, repaints what automation changes while it
// is open and ends on "Done".
#include "dialogs/aux_levels_dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/ui/ui_harness.h"
#include "ui/modal_dialog.h"

namespace {

struct Levels {
  std::array<SharedWord, 3> level{10, 20, 30};
  std::array<SharedWord, 3> on{1, 0, 1};
  AuxLevels Bound() {
    return {{&level[0], &level[1], &level[2]},
            {&on[0], &on[1], &on[2]},
            {"#FFFFFFDigital Reverb", "#FFFFFFNo Effect", "#FFFFFFChorus"}};
  }
};

TEST(AuxLevelsControls, WriteAtOnceAndFollowChangesMadeElsewhere) {
  Levels values;
  const AuxLevels levels = values.Bound();
  AuxLevelsControls controls(levels, "Aux 1-3");
  EXPECT_EQ(controls.Knob(2).GetKnobValue(), 30);
  EXPECT_TRUE(controls.Switch(0).TestStyle(kButtonOn));
  EXPECT_FALSE(controls.Switch(1).TestStyle(kButtonOn));
  EXPECT_TRUE(controls.Command(kAuxFirstKnob + 1, 55));
  EXPECT_EQ(values.level[1], 55);
  EXPECT_FALSE(controls.Command(kAuxDone, 0));
  // Automation moves a level and a flag; a knob held by the pen keeps what the pen says.
  values.level[0] = 64;
  values.on[1] = 1;
  values.level[2] = 0;
  controls.Refresh(&controls.Knob(2));
  EXPECT_EQ(controls.Knob(0).GetKnobValue(), 64);
  EXPECT_TRUE(controls.Switch(1).TestStyle(kButtonOn));
  EXPECT_EQ(controls.Knob(2).GetKnobValue(), 30);
}

class AuxLevelsDialogTest : public HeadlessScreen {};

TEST_F(AuxLevelsDialogTest, TapsWriteTheFlagsAndDoneEnds) {
  Levels values;
  const AuxLevels levels = values.Bound();
  TapWidget(kAuxFirstSwitch + 1);
  TapWidget(kAuxFirstSwitch);
  window.Post(kMsgSnapshot);
  TapWidget(kAuxDone);
  EXPECT_EQ(AuxLevelsDialog(&display, window, "Channel 01: Aux Sends", "Aux 1-3", levels), kAuxDone);
  EXPECT_EQ(values.on[0], 0);
  EXPECT_EQ(values.on[1], 1);
  EXPECT_FALSE(window.Queue().HasTimer(kDialogTimer));
  display.SavePng(SCREENSHOT_DIR "/aux_sends_dialog.png");
}

// Every snapshot asked for, in order; taps as the harness does.
std::vector<SurfacePtr>& Shots() {
  static std::vector<SurfacePtr> shots;
  return shots;
}
intptr_t KeepingEverySnapshot(const WindowMessage& message) {
  if (message.message == kMsgSnapshot && Dispatched().display)
    Shots().push_back(CloneSurface(*Dispatched().display->BackBuffer(), 0, 0));
  return RecordingWindowProcedure(message);
}

// On the real clock: a level changed by another thread (as the render thread's controllers do) shows on the
// open dialog's knob at one of its 30 ms repaints.
TEST(AuxLevelsDialogOnTheClock, AutomationMovesTheKnobWhileTheDialogIsOpen) {
  BuildLookupTables();
  ASSERT_TRUE(LoadFonts());
  HeadlessWindowSystem system;
  Window window{system, SystemTime()};
  HeadlessDisplay display{240, 320, SystemTime()};
  Dispatched() = {};
  Dispatched().display = &display;
  Shots().clear();
  SetWindowProcedure(KeepingEverySnapshot);
  Levels values;
  const AuxLevels levels = values.Bound();
  std::thread automation([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    window.Post(kMsgSnapshot);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    values.level[0] = 64;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    window.Post(kMsgSnapshot);
    window.Post(kMsgTapWidget, kAuxDone);
  });
  const int32_t result = AuxLevelsDialog(&display, window, "Channel 01: Aux Sends", "Aux 1-3", levels);
  automation.join();
  EXPECT_EQ(result, kAuxDone);
  ASSERT_EQ(Shots().size(), 2u);
  // The first knob's face, before and after the change.
  const Rect area = CentredRect(display, kAuxDialogWidth, kAuxDialogHeight);
  const int32_t left = area.left + kAuxDialogWidth / 2 - kAuxKnobSpacing - 19, top = area.top + 62;
  int32_t differing = 0;
  for (int32_t y = top; y < top + 39; ++y) {
    for (int32_t x = left; x < left + 39; ++x)
      differing += GetPixel(*Shots()[0], x, y) != GetPixel(*Shots()[1], x, y) ? 1 : 0;
  }
  EXPECT_GT(differing, 0);
  EXPECT_EQ(values.level[0], 64);
  SetWindowProcedure(nullptr);
  Dispatched() = {};
  Shots().clear();
}

}  // namespace
