// The mixer panel on the headless display: its columns, fader and pan, mute and solo shared with the track
// view and heard in the mix, the strip scroll bar, and controller automation moving what is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mixer_page.h"
#include "tests/app/main_screen_fixture.h"
#include "ui/widget_lookup.h"

namespace {

class MixerPageTest : public MainScreenFixture {
 protected:
  void OpenMixer(int32_t width = 240, int32_t height = 320) {
    Open(width, height);
    Screen().ShowPage(MainScreen::kMixerPage);
    Draw();
  }
  MixerPage& Mixer() { return static_cast<MixerPage&>(Screen().PageAt(MainScreen::kMixerPage)); }
  MixerState& State() { return app->Doc().mixer; }
  // The mixer strip each visible column shows.
  std::vector<int32_t> ShownStrips() {
    std::vector<int32_t> strips;
    for (int32_t column = 0; column < Screen().Layout().visibleStrips; ++column)
      strips.push_back(Mixer().Column(column).Strip());
    return strips;
  }
};

TEST_F(MixerPageTest, SixColumnsOn240AndTheScrollBarBringsTheMasterIntoView) {
  OpenMixer();
  EXPECT_EQ(ShownStrips(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  static_cast<HeadlessDisplay*>(app->GetDisplay())->SavePng(SCREENSHOT_DIR "/mixer_240x320.png");
  // Dragging the scroll bar's thumb to the right end.
  const int32_t y = 320 - 42 + 7;
  Drag(40, y, 239, y);
  Draw();
  EXPECT_EQ(Mixer().FirstStrip(), 7);
  EXPECT_EQ(ShownStrips(), (std::vector<int32_t>{7, 8, 9, 10, 11, 12}));
}

TEST_F(MixerPageTest, ThirteenColumnsAt800x450) {
  OpenMixer(800, 450);
  EXPECT_EQ(ShownStrips().size(), 13u);
  EXPECT_EQ(ShownStrips().back(), MixerState::kMasterStrip);
  static_cast<HeadlessDisplay*>(app->GetDisplay())->SavePng(SCREENSHOT_DIR "/mixer_800x450.png");
}

TEST_F(MixerPageTest, TheFaderTopIsUnityAndItsBottomSilence) {
  OpenMixer();
  const UIScrollBar& fader = Mixer().Column(0).Fader();
  const int32_t x = 14 + 7;
  // From the thumb to the top, then to the bottom of the fader (from y 120).
  for (const auto& [to, volume] : std::vector<std::pair<int32_t, int32_t>>{{100, 64}, {300, 0}}) {
    const Rect thumb = fader.ThumbRect();
    Drag(x, 120 + (thumb.top + thumb.bottom) / 2, x, to);
    EXPECT_EQ(State().strips[0].volume, volume) << to;
  }
  // A controller's change shows at the next tick.
  State().strips[0].volume = 16;
  Draw();
  EXPECT_EQ(fader.GetScrollValue(), 64 - 16);
}

TEST_F(MixerPageTest, SoloOnTheMixerLightsTheTrackViewAndSilencesTheOtherTracks) {
  OpenMixer();
  Tap(21 + 40 + 8, 80 + 10);  // track 2's solo
  EXPECT_TRUE(State().IsSoloed(1));
  EXPECT_TRUE(State().TrackAudible(1));
  EXPECT_FALSE(State().TrackAudible(0));
  Screen().ShowPage(MainScreen::kTrackPage);
  Draw();
  // The track view's solo button of track 2, in row 1.
  auto* solo = dynamic_cast<UIButton*>(FindWidget(Screen().Desktop(), TrackViewPage::kSoloId + 1));
  ASSERT_NE(solo, nullptr);
  EXPECT_TRUE(solo->TestStyle(kButtonOn));
  // And the other way round: unsoloed on the track view, the mixer follows.
  Tap(41 + 8, 88 + 26 + 9);
  EXPECT_FALSE(State().IsSoloed(1));
  Screen().ShowPage(MainScreen::kMixerPage);
  Draw();
  auto* mixerSolo = dynamic_cast<UIButton*>(FindWidget(Screen().Desktop(), ChannelStripColumn::kSoloId + 1));
  ASSERT_NE(mixerSolo, nullptr);
  EXPECT_FALSE(mixerSolo->TestStyle(kButtonOn));
}

TEST_F(MixerPageTest, PanTurnsAndTheMasterHasNoMuteOrSolo) {
  OpenMixer(800, 450);
  const UIKnob& pan = Mixer().Column(2).Pan();
  Drag(2 * 40 + 20, 42 + 14, 2 * 40 + 20 + 200, 42 + 14);
  EXPECT_EQ(State().strips[2].pan, 64);
  EXPECT_EQ(pan.GetKnobValue(), 64);
  EXPECT_EQ(FindWidget(Screen().Desktop(), ChannelStripColumn::kMuteId + MixerState::kMasterStrip)->Flags() &
                kFlagVisible,
            0);
  // Headless, nobody could answer a dialog: the aux and insert buttons open none.
  Tap(12 * 40 + 3 + 8, 100 + 9);
  Tap(12 * 40 + 21 + 8, 100 + 9);
  EXPECT_EQ(Screen().CurrentPage(), MainScreen::kMixerPage);
}

}  // namespace
