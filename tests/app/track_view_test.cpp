// The main screen and its track view on the headless display: pen, keys and timers go in at the screen's
// coordinates, and the arrangement, the song position and the back buffer's pixels come out.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "app/effects_page.h"
#include "app/first_run.h"
#include "dialogs/calibration_dialog.h"
#include "tests/dialogs/dialog_script.h"
#include "app/level_meter.h"
#include "app/main_screen.h"
#include "app/screen_layout.h"
#include "app/track_view_drawing.h"
#include "app/track_view_page.h"
#include "app/vantrel.h"
#include "editing/new_clip.h"
#include "effects/effect.h"
#include "foundation/op_result.h"
#include "foundation/preferences.h"
#include "platform/files.h"
#include "platform/headless_display.h"
#include "platform/program_folder.h"
#include "pool/thumbnail_file.h"
#include "tests/support/fake_time.h"
#include "tests/app/main_screen_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_harness.h"
#include "ui/primitives.h"

TEST(ScreenLayout, TracksAndStripsFollowTheDisplaySize) {
  struct Case {
    int32_t width, height, tracks, strips, mode;
  } cases[] = {
      {240, 320, 7, 6, 0},   {320, 240, 4, 8, 1},   {480, 640, 12, 12, 0}, {520, 450, 12, 13, 1},
      {800, 450, 12, 13, 1}, {800, 480, 12, 13, 1}, {400, 400, 10, 10, 2},
  };
  for (const Case& c : cases) {
    const ScreenLayout layout = LayoutFor(c.width, c.height);
    EXPECT_EQ(layout.visibleTracks, c.tracks) << c.width << "x" << c.height;
    EXPECT_EQ(layout.visibleStrips, c.strips) << c.width << "x" << c.height;
    EXPECT_EQ(layout.displayMode, c.mode) << c.width << "x" << c.height;
  }
}

TEST(ScreenLayout, PointsHitTheRegionsInOrder) {
  const ScreenLayout layout = LayoutFor(240, 320);  // rows from y 89 to 270, right band from x 226
  struct Case {
    int32_t x, y;
    TrackViewRegion region;
  } cases[] = {
      {30, 80, TrackViewRegion::kRulerLeftEdge},   {100, 74, TrackViewRegion::kRuler},
      {226, 87, TrackViewRegion::kRulerRightEdge}, {100, 89, TrackViewRegion::kNone},
      {100, 271, TrackViewRegion::kNone},          {61, 100, TrackViewRegion::kClipArea},
      {225, 270, TrackViewRegion::kClipArea},      {19, 100, TrackViewRegion::kTrackNumber},
      {20, 100, TrackViewRegion::kTrackHeader},    {60, 100, TrackViewRegion::kTrackHeader},
      {226, 100, TrackViewRegion::kRightEdge},     {100, 50, TrackViewRegion::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrackViewHit(layout, c.x, c.y), c.region) << "(" << c.x << ", " << c.y << ")";
}

TEST(LevelMeter, HundredDecibelScaleAndNeedleSweep) {
  EXPECT_DOUBLE_EQ(MeterShare(0), 0.0);
  EXPECT_DOUBLE_EQ(MeterShare(32767), 1.0);
  EXPECT_NEAR(MeterShare(3277), 0.8, 1e-4);  // -20 dB lights four fifths
  EXPECT_NEAR(MeterShare(1), 0.0969, 1e-4);  // -90 dB: a tenth
  // Silence points the needle at 225 degrees (up and left), full scale at 225 + 80.625.
  EXPECT_EQ(NeedleEnd(100, 133, 0).x, 75);
  EXPECT_EQ(NeedleEnd(100, 133, 0).y, 108);
  const Point loud = NeedleEnd(100, 133, 32767);
  EXPECT_EQ(loud.x, 120);
  EXPECT_EQ(loud.y, 105);
}

namespace {

using TrackViewTest = MainScreenFixture;

TEST_F(TrackViewTest, PartsMoveBySnappedTicksAndRows) {
  Open();
  Parts().AddPart(0, 1, 960, 960);   // bar 0, beats 2 and 3 of track 1
  Parts().AddPart(2, 2, 1920, 480);  // bar 1 of track 3
  // Grabbed in its middle and let go 21 pixels (630 ticks) right and one row down: the grid of a beat
  // takes it one beat later (480 ticks).
  Drag(X(1200), RowY(0), X(1200) + 21, RowY(1));
  EXPECT_EQ(Parts().Part(0).start, 1440);
  EXPECT_EQ(Parts().Part(0).track, 1);
  EXPECT_TRUE(Parts().Part(0).Selected());
  EXPECT_EQ(Parts().DragOffsetX(), 0);
  // Moving left stops a long part at minus one beat (a second later: no double tap).
  time.Advance(1000);
  Drag(X(1500), RowY(1), X(1500) - 200, RowY(1));
  EXPECT_EQ(Parts().Part(0).start, -480);
  EXPECT_EQ(Parts().Part(1).start, 1920);  // never selected, never moved
}

TEST_F(TrackViewTest, ClipDraggedPastTheRightEdgeScrollsEvery50Ms) {
  Open();
  Parts().AddPart(0, 1, 0, 480);
  Pen(kMsgPenDown, X(240), RowY(0));
  Pen(kMsgPenMove, 230, RowY(0));  // the right edge region
  const int32_t afterMove = Song().ViewStart();
  EXPECT_EQ(afterMove, 5 * 480 / 16);
  Wait(50);
  Wait(50);
  EXPECT_EQ(Song().ViewStart(), 3 * 5 * 480 / 16);
  // The part keeps its place under the pen: the offset grew by the 15 pixels scrolled.
  Pen(kMsgPenUp, 230, RowY(0));
  const int32_t pixels = 230 - X(240) + 15;
  EXPECT_EQ(Parts().Part(0).start, Parts().Snap(pixels * 480 / 16));
  Wait(50);
  EXPECT_EQ(Song().ViewStart(), 3 * 5 * 480 / 16);  // the timer ended with the drag
}

TEST_F(TrackViewTest, RulerDragsSetTheSameLoopBothWays) {
  Open();
  Drag(X(480), 80, X(1920), 80);
  EXPECT_EQ(Song().LoopStart(), 480);
  EXPECT_EQ(Song().LoopEnd(), 1920);
  EXPECT_EQ(app->EditorPosition().LoopStart(), 480);  // the wave editor's range follows
  EXPECT_EQ(app->EditorPosition().LoopEnd(), 1920);
  EXPECT_EQ(Song().CurrentTick(), 1920);  // the play position follows the loop end
  Drag(X(1920), 80, X(480), 80);
  EXPECT_EQ(Song().LoopStart(), 480);
  EXPECT_EQ(Song().LoopEnd(), 1920);
  EXPECT_EQ(Song().CurrentTick(), 480);
}

TEST_F(TrackViewTest, TappingEmptyRowsMovesThePlayCursorSnapped) {
  Open();
  Parts().AddPart(0, 1, 0, 480);
  Tap(X(0) + 5, RowY(0));
  EXPECT_TRUE(Parts().Part(0).Selected());
  Pen(kMsgPenDown, X(1000), RowY(3));
  EXPECT_FALSE(Parts().Part(0).Selected());
  EXPECT_EQ(Song().CurrentTick(), 960);
  Pen(kMsgPenMove, X(1700), RowY(3));
  Pen(kMsgPenUp, X(1700), RowY(3));
  EXPECT_EQ(Song().CurrentTick(), 1920);
}

TEST_F(TrackViewTest, ADoubleTapWithin250MsOpensTheClipInTheEditor) {
  Open();
  const int32_t clip = MakeClip(1);
  Parts().AddPart(1, clip, 0, 960);
  Tap(X(100), RowY(1));
  time.Advance(300);
  Tap(X(100), RowY(1));
  EXPECT_EQ(Screen().CurrentPage(), MainScreen::kTrackPage);  // 300 ms apart: only selected
  time.Advance(200);
  Tap(X(100), RowY(1));
  EXPECT_EQ(Screen().CurrentPage(), MainScreen::kEditorPage);
  // The editor shows the clip's waveform across its rows.
  Draw();
  const Surface& screen = *app->GetDisplay()->BackBuffer();
  EXPECT_GT(CountPixels(screen, 21, 89, 225, 271, [](Colour c) { return c == 0x07E0; }), 1000);
  static_cast<HeadlessDisplay*>(app->GetDisplay())->SavePng(SCREENSHOT_DIR "/editor_page.png");
}

TEST_F(TrackViewTest, TrackNumbersChooseTheRecordTrackAndKeysScrollTheRows) {
  Open();
  Tap(10, RowY(2));
  EXPECT_EQ(Tracks().RecordTrack(), 2);
  app->HandleEvent(kMsgKeyDown, kKeyDown, 0);
  EXPECT_EQ(Tracks().FirstTrack(), 1);
  for (int i = 0; i < 10; ++i) app->HandleEvent(kMsgKeyDown, kKeyDown, 0);
  EXPECT_EQ(Tracks().FirstTrack(), 5);  // 12 tracks, 7 rows shown
  Tap(10, RowY(0));
  EXPECT_EQ(Tracks().RecordTrack(), 5);
}

TEST_F(TrackViewTest, ADoubleTapOnATrackNumberChoosesItsColour) {
  Open();
  Tap(10, RowY(0));
  time.Advance(100);
  // Everything through the window's queue, as a real pen sends it: the second tap's own lift must not
  // close the popup of 17 colours, whose tenth row is palette entry 9.
  const int32_t tenthRow = 89 + 11 * 9 + 5;
  for (auto [event, x, y] : {std::tuple{kMsgPenDown, 10, RowY(0)}, std::tuple{kMsgPenUp, 10, RowY(0)},
                             std::tuple{kMsgPenDown, 40, tenthRow}, std::tuple{kMsgPenUp, 40, tenthRow}})
    window.Post(event, 0, PackWords(x, y));
  Wait(0);
  EXPECT_EQ(Parts().Colours().Index(0), 9);
}

TEST_F(TrackViewTest, CloneQuantizeAndDeleteKeys) {
  Open();
  Parts().AddPart(0, 1, 500, 480);
  Tap(X(600), RowY(0));
  app->HandleEvent(kMsgKeyDown, 'Q', 0);
  EXPECT_EQ(Parts().Part(0).start, 480);
  app->HandleEvent(kMsgKeyDown, 'D', 0);
  ASSERT_EQ(Parts().PartCount(), 2);
  EXPECT_FALSE(Parts().Part(0).Selected());
  EXPECT_TRUE(Parts().Part(1).Selected());
  app->HandleEvent(kMsgKeyDown, kKeyDelete, 0);
  EXPECT_EQ(Parts().PartCount(), 1);
}

TEST_F(TrackViewTest, ZoomStopsAt8And32) {
  Open();
  Song().SetBeatSize(30);
  const int32_t zoomIn = 240 - 15 + 7;
  const int32_t buttonsY = 89 + 26 * 7 + 7;
  Tap(zoomIn, buttonsY);
  EXPECT_EQ(Song().BeatSize(), 32);
  Tap(zoomIn, buttonsY);
  EXPECT_EQ(Song().BeatSize(), 32);
  Song().SetBeatSize(10);
  Tap(67, buttonsY);
  EXPECT_EQ(Song().BeatSize(), 8);
  Tap(67, buttonsY);
  EXPECT_EQ(Song().BeatSize(), 8);
}

TEST_F(TrackViewTest, PartsCursorAndRecordDotAreDrawnWhereTheyBelong) {
  Open();
  Parts().AddPart(1, 3, 480, 960);
  Parts().Colours().Set(1, 9);
  Song().Locate(1920);
  Draw();
  EXPECT_EQ(At(X(900), RowY(1) + 6), TrackColours::PaletteColour(9));  // inside the box, below the caption
  EXPECT_EQ(At(X(1920), RowY(3)), kPlayCursorColour);
  EXPECT_EQ(At(9, 102), kRecordDotColour);
  static_cast<HeadlessDisplay*>(app->GetDisplay())->SavePng(SCREENSHOT_DIR "/track_view_240x320.png");
}

TEST_F(TrackViewTest, WideScreensShowTwelveTracks) {
  Open(800, 450);
  EXPECT_EQ(Screen().Layout().visibleTracks, 12);
  Parts().AddPart(11, 2, 0, 1920);
  Draw();
  EXPECT_EQ(At(X(900), RowY(11) + 6), TrackColours::PaletteColour(0));
  static_cast<HeadlessDisplay*>(app->GetDisplay())->SavePng(SCREENSHOT_DIR "/track_view_800x450.png");
}

TEST_F(TrackViewTest, TheChosenResolutionOrLandscapeModeSetsTheScreen) {
  struct Case {
    const char* settings;
    int32_t width, height, tracks;
  } cases[] = {
      {"Resolution=\"4\"", 800, 450, 12},
      {"Resolution=\"3\" DisplayMode=\"1\"", 520, 450, 12},  // a size chosen is the size shown
      {"DisplayMode=\"1\"", 320, 240, 4},
      {"DisplayMode=\"0\"", 240, 320, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    WriteBytes(home / "PREFS.XML",
               Utf16Bytes(std::string("<?xml version=\"1.0\"?><Settings ") + c.settings + "/>", true));
    Open();
    EXPECT_EQ(app->GetDisplay()->Width(), c.width);
    EXPECT_EQ(app->GetDisplay()->Height(), c.height);
    EXPECT_EQ(Screen().Layout().visibleTracks, c.tracks);
    app->Shutdown();
    app.reset();
  }
}

TEST_F(TrackViewTest, AnUncalibratedDeviceIsOfferedCalibrationOnce100MsAfterTheScreenShows) {
  Open();
  EXPECT_TRUE(window.Queue().HasTimer(kFirstRunTimer));
  Wait(99);
  EXPECT_TRUE(window.Queue().HasTimer(kFirstRunTimer));
  // Nobody at a headless screen: the calibration is cancelled, nothing more is asked, and the offer stays
  // for the next start.
  Wait(1);
  EXPECT_FALSE(window.Queue().HasTimer(kFirstRunTimer));
  EXPECT_EQ(app->Prefs().app.calibrated, 0);
}

TEST_F(TrackViewTest, TheOfferIsTheCalibrationDialogWhoseCancelLeavesTheDeviceUncalibrated) {
  system.SetInteractive(true);
  Open();
  DialogScript script(time);
  bool offered = false;
  script.Then([&] {
    TDesktop* shown = CurrentDesktop();
    offered = shown && FindWidget(*shown, kCalibrationCalibrate) && FindWidget(*shown, kCalibrationCancel);
    TapWidgetOfCurrentDesktop(kCalibrationCancel);
  });
  Wait(100);
  EXPECT_TRUE(offered);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(app->Prefs().app.calibrated, 0);
}

TEST_F(TrackViewTest, ACalibratedDeviceStartsWithoutPrompts) {
  WriteBytes(home / "PREFS.XML", Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\"/>", true));
  Open();
  EXPECT_FALSE(window.Queue().HasTimer(kFirstRunTimer));
}

TEST_F(TrackViewTest, LowMemoryStopsPlaybackWithOneNoticeAtATime) {
  system.SetInteractive(true);
  WriteBytes(home / "PREFS.XML", Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\"/>", true));
  Open();
  app->Engine().Play(480);
  ASSERT_TRUE(Song().Playing());
  // Pressure reported again while the notice is open, then two presses of Enter.
  window.Post(kMsgHibernate);
  for (int press = 0; press < 2; ++press) {
    window.Post(kMsgKeyDown, kKeyReturn);
    window.Post(kMsgKeyUp, kKeyReturn);
  }
  window.Queue().PostQuit(0);
  app->WindowProcedure({kMsgHibernate, 0, 0});
  EXPECT_FALSE(Song().Playing());
  // The one notice took the first press; a second notice on top of it would have taken the other.
  WindowMessage next;
  ASSERT_TRUE(window.Queue().Peek(next));
  EXPECT_EQ(next.message, kMsgKeyDown);
}

TEST_F(TrackViewTest, ARecordInsertsFadersSetAndFollowItsEffect) {
  Open();
  Effect* delay = app->Effects().ReplaceEffect(BusSlot{3}, 1);
  ASSERT_NE(delay, nullptr);
  Screen().ShowPage(MainScreen::kEffectsPage);
  auto& effects = static_cast<EffectsPage&>(Screen().PageAt(MainScreen::kEffectsPage));
  effects.ChooseSlot(0);  // an aux bus: no faders
  Drag(125 + 52, 165, 125 + 104, 165);
  EXPECT_EQ(delay->Mix(), kDefaultMix);
  effects.ChooseSlot(3);
  EXPECT_EQ(effects.MixFader().GetScrollValue(), kDefaultMix);
  Draw();
  const Rect thumb = effects.MixFader().ThumbRect();
  const int32_t thumbX = 125 + (thumb.left + thumb.right) / 2;
  Drag(thumbX, 165, 125 + 104, 165);  // the thumb to the right end
  EXPECT_EQ(delay->Mix(), kLevelMax);
  EXPECT_EQ(delay->Mix(), effects.MixFader().GetScrollValue());
  // A controller's change shows on the fader at the next tick.
  delay->SetParameter(kParameterMix, 10);
  Draw();
  EXPECT_EQ(effects.MixFader().GetScrollValue(), 10);
}

TEST_F(TrackViewTest, TheEffectsPageShowsTheSlotsPanelWhoseKnobsReachTheEffect) {
  Open();
  Effect* delay = app->Effects().ReplaceEffect(BusSlot{1}, 1);
  ASSERT_NE(delay, nullptr);
  Screen().ShowPage(MainScreen::kEffectsPage);
  auto& effects = static_cast<EffectsPage&>(Screen().PageAt(MainScreen::kEffectsPage));
  effects.ChooseSlot(1);
  Draw();
  // The second knob ("Feedback") sits at (120, 70) of the panel, the panel at (0, 30).
  const int32_t feedback = delay->Parameters().rows[1].Read(*delay);
  Drag(120, EffectsPage::kPanelTop + 70, 120 + 64, EffectsPage::kPanelTop + 70);
  EXPECT_EQ(delay->Parameters().rows[1].Read(*delay), std::min(feedback + 32, kLevelMax));
  Draw();
  static_cast<HeadlessDisplay*>(app->GetDisplay())->SavePng(SCREENSHOT_DIR "/effects_page_delay.png");
  // Another slot, then a type chosen from elsewhere: the page follows at the next tick.
  effects.ChooseSlot(0);
  Draw();
  Effect* reverb = app->Effects().ReplaceEffect(BusSlot{0}, 3);
  Draw();
  EXPECT_NE(reverb->Parent(), nullptr);
  EXPECT_EQ(delay->Parent(), nullptr);
}

TEST_F(TrackViewTest, TabsSwitchPages) {
  Open();
  // Track, Editor, Monitor (the record page), Mixer, Aux FX (the effects page).
  const int32_t pages[] = {0, 1, 4, 2, 3};
  for (int32_t tab = 4; tab >= 0; --tab) {
    Tap(tab * 48 + 24, 320 - 11);
    EXPECT_EQ(Screen().CurrentPage(), pages[tab]);
    Draw();
    static_cast<HeadlessDisplay*>(app->GetDisplay())
        ->SavePng(std::string(SCREENSHOT_DIR "/page_") + std::to_string(pages[tab]) + ".png");
  }
}

}  // namespace
