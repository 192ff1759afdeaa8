// The value dialogs on the headless screen, driven by taps and drags at their places: what each hands back
// on "Ok" and on "Cancel".
#include "dialogs/editing_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/ui_harness.h"
#include "ui/modal_dialog.h"

namespace {

class EditingDialogsTest : public HeadlessScreen {
 protected:
  // The dialog's area on the 240 x 320 screen.
  Rect Area(int32_t width, int32_t height) { return CentredRect(display, width, height); }
  void TapOk(const Rect& area) { Tap(area.right - 115 + 25, area.bottom - 30 + 10); }
  void TapCancel(const Rect& area) { Tap(area.right - 60 + 25, area.bottom - 30 + 10); }
  // Drags the slider, whose thumb starts at `fromShare` of its track, to an end of it.
  void DragSlider(const Rect& area, int32_t y, double fromShare, bool toRight) {
    const int32_t left = area.left + 10, width = area.right - area.left - 20;
    // The thumb is a few pixels wide: its centre runs from a few pixels inside the track's ends.
    const auto x = static_cast<int32_t>(left + 4 + fromShare * (width - 8));
    Pen(kMsgPenDown, x, y + 10);
    Pen(kMsgPenMove, toRight ? left + width + 20 : left - 20, y + 10);
    Pen(kMsgPenUp, toRight ? left + width + 20 : left - 20, y + 10);
  }
  SongPosition song;
};

TEST_F(EditingDialogsTest, GainHandsBackThePercentageOrAHundred) {
  const Rect area = Area(220, 130);
  DragSlider(area, area.top + 40, 0.5, false);  // -12 dB
  TapOk(area);
  EXPECT_EQ(GainDialog(&display, window, "Gain"), 25);
  DragSlider(area, area.top + 40, 0.5, true);
  TapCancel(area);
  EXPECT_EQ(GainDialog(&display, window, "Modify Faders"), 100);
}

TEST_F(EditingDialogsTest, NormalizeToTheTopOfTheSliderIsFullScale) {
  const Rect area = Area(220, 130);
  TapOk(area);
  const std::optional<float> percent = NormalizeDialog(&display, window);
  ASSERT_TRUE(percent.has_value());
  EXPECT_FLOAT_EQ(*percent, 100.0f);
  TapCancel(area);
  EXPECT_FALSE(NormalizeDialog(&display, window).has_value());
}

TEST_F(EditingDialogsTest, InsertSpaceRefusesNothingAndHandsBackTicks) {
  const Rect area = Area(220, 160);
  TapOk(area);  // at 0 "Ok" does nothing: the dialog stays
  DragSlider(area, area.top + 40 + 34, 0.0, true);  // 60 seconds
  TapOk(area);
  EXPECT_EQ(InsertSpaceDialog(&display, window, song), song.MsToTicks(60000));
  TapCancel(area);
  EXPECT_EQ(InsertSpaceDialog(&display, window, song), 0);
}

TEST_F(EditingDialogsTest, TimeStretchAndMixdownHandBackTheirStartValuesOnOk) {
  const Rect stretch = Area(220, 160);
  DragSlider(stretch, stretch.top + 40 + 34, 50.0 / 150.0, true);  // +100 %
  TapOk(stretch);
  EXPECT_EQ(TimeStretchDialog(&display, window, song, 960), 1920);
  const Rect mixdown = Area(220, 150);
  TapOk(mixdown);
  const std::optional<MixdownTracks> tracks = MixdownDialog(&display, window, 11);
  ASSERT_TRUE(tracks.has_value());
  EXPECT_EQ(tracks->left, 11);
  EXPECT_EQ(tracks->right, 11);  // the last track has no next one
  TapCancel(mixdown);
  EXPECT_FALSE(MixdownDialog(&display, window, 0).has_value());
  window.Post(kMsgSnapshot);
  TapOk(stretch);
  TimeStretchDialog(&display, window, song, 960);
  SurfacePtr copy = CloneSurface(Snapshot(), 0, 0);
  HeadlessDisplay sheet{240, 320, time};
  ASSERT_TRUE(sheet.BeginFrame());
  CopySurface(*sheet.BackBuffer(), *copy);
  sheet.Present(0);
  sheet.SavePng(SCREENSHOT_DIR "/time_stretch_dialog.png");
}

}  // namespace
