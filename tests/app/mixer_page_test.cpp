// The mixer panel on the headless display: its columns, fader and pan, mute and solo shared with the track
// view and heard in the mix, the strip scroll bar, and controller automation moving what is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mixer_page.h"
#include "editing/new_clip.h"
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
  // Two tracks of steady sound, playing: what one block of the mix holds at its first frame (left side).
  int16_t MixedSample() {
    std::vector<int16_t> block(2 * 512);
    app->Engine().Render(reinterpret_cast<uint8_t*>(block.data()), 4 * 512);
    rendered += 512;
    return block[2 * 100];
  }
  void PlayTwoTracks() {
    for (int32_t track = 0; track < 2; ++track) {
      NewClip clip;
      ASSERT_EQ(clip.Create(app->Pool(), 0), kOpSuccess);
      const std::vector<int16_t> samples(44100, static_cast<int16_t>(4000 * (track + 1)));
      ASSERT_TRUE(clip.Write(samples.data(), samples.size()));
      ASSERT_EQ(clip.Finish(), kOpSuccess);
      clip.Keep();
      Parts().AddPart(track, clip.Number(), 0, Song().SamplesToTicks(44100));
    }
    {
      std::lock_guard lock(app->Doc().mixingLock);
      app->Engine().Mixer().Prepare(4096, 512);
    }
    Song().SetDeviceCounter([this] { return rendered; });
    Song().SetLatencyMs(0);
    app->EnableAudioProcessing(true);
    app->Engine().Play(0);
    MixedSample();
  }
  uint32_t rendered = 0;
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
  PlayTwoTracks();
  const int16_t both = MixedSample();
  Tap(21 + 40 + 8, 80 + 10);  // track 2's solo
  const int16_t soloed = MixedSample();
  EXPECT_TRUE(State().IsSoloed(1));
  // Track 2 alone is heard: what the mix holds with track 1 muted instead.
  State().SetSolo(1, false);
  State().SetMute(0, true);
  const int16_t muted = MixedSample();
  State().SetMute(0, false);
  State().SetSolo(1, true);
  EXPECT_EQ(soloed, muted);
  EXPECT_GT(soloed, 0);
  EXPECT_GT(both, soloed);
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

TEST_F(MixerPageTest, TheMastersAuxButtonOpensTheReturnsDialogAndItsInsertButtonNothing) {
  system.SetInteractive(true);
  WriteBytes(home / "PREFS.XML", Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\"/>", true));
  OpenMixer(800, 450);
  // The dialog, centred on the screen, answers the taps queued for it: return 1's switch, then "Done".
  const int32_t left = (800 - 240) / 2, top = (450 - 150) / 2;
  window.Post(kMsgPenDown, 0, PackWords(left + 45, top + 48));
  window.Post(kMsgPenUp, 0, PackWords(left + 45, top + 48));
  window.Post(kMsgPenDown, 0, PackWords(left + 205, top + 132));
  window.Post(kMsgPenUp, 0, PackWords(left + 205, top + 132));
  Tap(12 * 40 + 3 + 8, 100 + 9);
  EXPECT_EQ(State().auxReturnOn[0], 0);
  EXPECT_EQ(State().auxReturnOn[1], 1);
  WindowMessage left_over;
  EXPECT_FALSE(window.Queue().Peek(left_over));
  // The master's insert button opens nothing: the taps queued after it stay unread.
  window.Post(kMsgPenDown, 0, PackWords(left + 45, top + 48));
  Tap(12 * 40 + 21 + 8, 100 + 9);
  EXPECT_TRUE(window.Queue().Peek(left_over));
}

}  // namespace
