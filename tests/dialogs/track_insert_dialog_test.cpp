// The track insert dialog on the headless screen: the shown insert's effect panel with its faders, the on/off
// flag written at once, and "Done".
#include "dialogs/track_insert_dialog.h"

#include <gtest/gtest.h>

#include "effects/effect.h"
#include "foundation/thread_checks.h"
#include "tests/ui/ui_harness.h"
#include "ui/modal_dialog.h"
#include "ui/widget_lookup.h"

namespace {

class TrackInsertDialogTest : public HeadlessScreen {
 protected:
  CheckedMutex mixingLock, recordLock;
  EffectSlots slots{mixingLock, recordLock};
  MixerState mixer;
};

TEST_F(TrackInsertDialogTest, ShowsTheInsertsPanelWritesItsFlagAndEndsOnDone) {
  Effect* delay = slots.ReplaceEffect(TrackInsertSlot{4, 0}, 1);
  ASSERT_NE(delay, nullptr);
  const Rect area = CentredRect(display, kInsertDialogWidth, kInsertDialogHeight);
  TapWidget(kInsertSwitch);
  window.Post(kMsgSnapshot);
  // "Done" by its place: its id (2) is also the panel's first knob's, as the dialog's ids are fixed.
  Tap(area.right - 35, area.bottom - 15);
  EXPECT_EQ(TrackInsertDialog(&display, window, 4, slots, mixer), kInsertDone);
  EXPECT_EQ(mixer.insertOn[4][0], 1);
  EXPECT_EQ(mixer.insertOn[4][1], 0);
  // The panel was in the dialog (its knobs drawn where the panel sits) and has left it with the dialog.
  EXPECT_EQ(delay->Parent(), nullptr);
  const Colour panelBackground = GetPixel(Snapshot(), area.left + 2, area.top + kInsertPanelTop + 100);
  int32_t knobPixels = 0;
  for (int32_t x = area.left + 21; x < area.left + 60; ++x)
    knobPixels += GetPixel(Snapshot(), x, area.top + kInsertPanelTop + 70) != panelBackground ? 1 : 0;
  EXPECT_GT(knobPixels, 10);
  SurfacePtr copy = CloneSurface(Snapshot(), 0, 0);
  HeadlessDisplay sheet{240, 320, time};
  ASSERT_TRUE(sheet.BeginFrame());
  CopySurface(*sheet.BackBuffer(), *copy);
  sheet.Present(0);
  sheet.SavePng(SCREENSHOT_DIR "/track_insert_dialog.png");
}

TEST_F(TrackInsertDialogTest, NoDisplayNoDialog) {
  EXPECT_EQ(TrackInsertDialog(nullptr, window, 0, slots, mixer), 0);
  EXPECT_EQ(TrackInsertDialog(&display, window, 12, slots, mixer), 0);
}

}  // namespace
