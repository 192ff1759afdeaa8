/*
 * Checks the arithmetic and the transport behaviour of a song position: conversions between ticks,
 * samples, milliseconds and pixels, settings, readouts, the view, and the clock during playback.
 * Plain tests work on a position with no device behind it. The clock tests share a fixture whose
 * counter of played samples moves only when the test says so, which makes each tick exact and
 * repeatable. In those, Start or Locate sets a reference point, a clock update turns the played
 * samples into the current tick, and Tick then decides about looping, winding, paging or stopping.
 */
#include "project/song_position.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/xml_keys.h"
#include "foundation/xml_node.h"

namespace {

// One tick lasts 60000 / 120 / 480 = 1.0417 ms at the default tempo.
constexpr double kMsPerTickAt120 = 60000.0 / 120 / 480;

// A song position driven by a played-sample counter the test advances by hand. The view is wide enough
// (9600 ticks) that paging stays out of the way unless a test asks for it.
class SongPositionClock : public ::testing::Test {
 protected:
  SongPositionClock() {
    position.SetDeviceCounter([this] { return played; });
    // At the default 16 pixels per beat, 320 pixels show 20 beats, which are 20 * 480 = 9600
    // ticks.
    position.SetViewWidth(320);
  }

  // Lets the device play `samples` more and runs the render callback's clock update.
  void Play(uint32_t samples) {
    // The counter has to move before the update, because the update reads it through the callback.
    played += samples;
    position.UpdateWhilePlaying();
  }
  // The cast needs a tick count that is not negative. Fractions of a sample are cut off, so one
  // tick plays 45 samples, which still rounds back to one tick.
  void PlayTicks(int32_t ticks) { Play(static_cast<uint32_t>(position.TicksToSamples(ticks))); }

  // Starts playback at `tick` and leaves the current tick there.
  void PlayFrom(int32_t tick) {
    position.Start(tick);
    // Playing nothing still runs one clock update, which brings the current tick to the start, or
    // to the beginning of a count-in.
    Play(0);
  }

  // Starts away from 0 so that a clock which forgot to subtract the counter value at the start
  // would give wrong ticks.
  uint32_t played = 1000;
  SongPosition position;
};

TEST(SongPositionConversions, DefaultTimeBase) {
  const SongPosition position;
  EXPECT_DOUBLE_EQ(position.MsPerTick(), kMsPerTickAt120);
  EXPECT_DOUBLE_EQ(position.SamplesPerTick(), 45.9375);
  EXPECT_DOUBLE_EQ(position.SamplesPerBeat(), 22050.0);
  // 9999 bars of 4 beats with 480 ticks each.
  EXPECT_EQ(position.MaximumLength(), 19198080);
  EXPECT_DOUBLE_EQ(position.MaximumLengthMs(), 19198080 * kMsPerTickAt120);

  struct Case {
    int32_t ticks;
    int64_t samples;
  };
  // Ticks to samples cuts toward zero: one tick is 45.9375 samples and gives 45, and minus one
  // gives -45, not -46.
  for (const Case& c :
       {Case{480, 22050}, Case{1, 45}, Case{0, 0}, Case{-1, -45}, Case{19198080, 881911800}}) {
    EXPECT_EQ(position.TicksToSamples(c.ticks), c.samples) << c.ticks;
  }
  // Samples to ticks rounds to the nearest instead: 22 samples are 0.479 ticks and give 0, 23 are
  // 0.501 and give 1, and the next step lies between 68 and 69.
  for (const Case& c : {Case{480, 22050}, Case{0, 22}, Case{1, 23}, Case{1, 68}, Case{2, 69}}) {
    EXPECT_EQ(position.SamplesToTicks(c.samples), c.ticks) << c.samples;
  }

  EXPECT_NEAR(position.TicksToMs(480), 500.0, 1e-9);
  struct MsCase {
    double ms;
    int32_t ticks;
  };
  // Milliseconds are cut, not rounded: 1 ms is 0.96 ticks and gives 0.
  for (const MsCase& c : {MsCase{500, 480}, MsCase{125, 120}, MsCase{1, 0}, MsCase{1000.9, 960}}) {
    EXPECT_EQ(position.MsToTicks(c.ms), c.ticks) << c.ms;
  }

  // A pixel covers 480 / 16 = 30 ticks, so tick 479 is still in pixel 15.
  EXPECT_EQ(position.TicksToPixels(480), 16);
  EXPECT_EQ(position.TicksToPixels(479), 15);
  EXPECT_EQ(position.PixelsToTicks(16), 480);
  EXPECT_EQ(position.PixelsToTicks(1), 30);
}

TEST(SongPositionConversions, ExtremeValuesSaturate) {
  SongPosition position;
  position.SetTempo(1);
  // At tempo 1 a tick is 5512.5 samples, so the largest tick needs far more than 32 bits; the
  // result is exact, with only the last half sample cut.
  EXPECT_EQ(position.TicksToSamples(INT32_MAX), INT64_C(11838003604087));
  position.SetTempo(INT32_MAX);
  // The direction back to 32-bit ticks cannot hold such results and stops at the type's limits
  // instead of wrapping round.
  EXPECT_EQ(position.SamplesToTicks(INT64_C(1) << 40), INT32_MAX);
  EXPECT_EQ(position.MsToTicks(-1e12), INT32_MIN);
  EXPECT_EQ(position.PixelsToTicks(INT32_MAX), INT32_MAX);
}

TEST(SongPositionSettings, TempoRecomputesTheTimeBaseAndLatency) {
  SongPosition position;
  position.SetLatencyMs(100);
  // Latency is given in time but used in ticks: 100 ms are 96 ticks at tempo 120 and 48 at tempo
  // 60, so each tempo change has to work it out again.
  EXPECT_EQ(position.LatencyTicks(), 96);

  position.SetTempo(60);
  EXPECT_EQ(position.Tempo(), 60);
  EXPECT_DOUBLE_EQ(position.MsPerTick(), 2 * kMsPerTickAt120);
  EXPECT_DOUBLE_EQ(position.SamplesPerTick(), 91.875);
  EXPECT_DOUBLE_EQ(position.SamplesPerBeat(), 44100.0);
  EXPECT_DOUBLE_EQ(position.MaximumLengthMs(), 19198080 * 2 * kMsPerTickAt120);
  EXPECT_EQ(position.TicksToSamples(480), 44100);
  EXPECT_EQ(position.LatencyTicks(), 48);
  EXPECT_EQ(position.TempoText(), "60bpm");

  // Tempos of zero or below are ignored, which protects the divisions by tempo; the time base
  // already in force stays.
  for (int32_t bad : {0, -120}) {
    position.SetTempo(bad);
    EXPECT_EQ(position.Tempo(), 60) << bad;
    EXPECT_DOUBLE_EQ(position.SamplesPerTick(), 91.875) << bad;
  }
  position.SetBeatsPerBar(0);
  EXPECT_EQ(position.BeatsPerBar(), 4);
}

TEST(SongPositionSettings, TimeModeFixesTempoSoThatABarIsOneSecond) {
  SongPosition position;
  position.SetTempo(100);
  position.SetBeatsPerBar(3);
  position.SetTimeMode(true);
  EXPECT_TRUE(position.TimeMode());
  // At 120 a beat lasts half a second, so 2 beats make a bar of one second, or 960 ticks and 44100
  // samples.
  EXPECT_EQ(position.Tempo(), 120);
  EXPECT_EQ(position.BeatsPerBar(), 2);
  position.SetCountInBars(1);
  EXPECT_EQ(position.CountInTicks(), 960);
  EXPECT_EQ(position.CountInSamples(), 44100);

  // Leaving time mode does not bring back the earlier tempo of 100 or the 3 beats per bar.
  position.SetTimeMode(false);
  EXPECT_FALSE(position.TimeMode());
  EXPECT_EQ(position.Tempo(), 120);
  EXPECT_EQ(position.BeatsPerBar(), 2);
}

TEST(SongPositionSettings, ResetKeepsLoopModeLatencyAndViewWidth) {
  SongPosition position;
  // Everything is moved off its default before the reset, so each check below separates what is
  // restored from what is kept.
  position.SetViewWidth(320);
  position.SetLatencyMs(100);
  position.SetTimeMode(true);
  position.SetTempo(60);
  position.SetBeatSize(30);
  position.SetLoopPoints(480, 960);
  position.SetLoopEnabled(true);
  position.SetFollowCursor(false);
  position.SetViewStart(5000);
  position.SetWind(SongPosition::kWindFastForward);
  position.Locate(700);

  position.Reset();
  EXPECT_FALSE(position.TimeMode());
  EXPECT_EQ(position.Tempo(), 120);
  EXPECT_EQ(position.BeatsPerBar(), 4);
  EXPECT_EQ(position.BeatSize(), 16);
  // The width is kept but the beat size goes back to 16, so the visible range must be worked out
  // again: 320 * 480 / 16, where size 30 had given 5120.
  EXPECT_EQ(position.VisibleTicks(), 9600);
  // The 100 ms are kept, and they are 96 ticks again because the tempo has returned to 120.
  EXPECT_EQ(position.LatencyTicks(), 96);
  EXPECT_EQ(position.LoopStart(), 0);
  EXPECT_EQ(position.LoopEnd(), 0);
  EXPECT_TRUE(position.LoopEnabled());
  EXPECT_TRUE(position.FollowCursor());
  EXPECT_EQ(position.ViewStart(), 0);
  EXPECT_EQ(position.Wind(), SongPosition::kWindNone);
  EXPECT_EQ(position.CurrentTick(), 0);
  EXPECT_EQ(position.CursorTick(), 0);
}

TEST(SongPositionText, PositionInBothModes) {
  struct Case {
    bool timeMode;
    int32_t beatsPerBar;
    int32_t tick;
    const char* text;
    // Bars and beats count from 0. With 3 beats a bar is 1440 ticks, so tick 1920 is bar 1 with
    // 480 left over, which is beat 1. In time mode the bar is the whole number of seconds: the
    // last case adds up to 3600 + 60 + 1 = 3661, and its one extra tick shows as 001 ms.
    int32_t bar, beat, beatTick;
  };
  const Case cases[] = {
      {false, 4, 1920, "1:0:000", 1, 0, 0},
      {false, 4, 479, "0:0:479", 0, 0, 479},
      {false, 4, 3 * 1920 + 2 * 480 + 17, "3:2:017", 3, 2, 17},
      {false, 3, 1920, "1:1:000", 1, 1, 0},
      {true, 2, 57600, "0:01:00.000", 60, 0, 0},
      {true, 2, 0, "0:00:00.000", 0, 0, 0},
      {true, 2, 480, "0:00:00.500", 0, 1, 0},
      {true, 2, 3456000 + 57600 + 960 + 1, "1:01:01.001", 3661, 0, 1},
  };
  for (const Case& c : cases) {
    SongPosition position;
    // Time mode has to be set first, because switching it on sets the beats per bar itself and
    // would overwrite a value given earlier.
    position.SetTimeMode(c.timeMode);
    position.SetBeatsPerBar(c.beatsPerBar);
    position.Locate(c.tick);
    const SongPosition::PositionReadout readout = position.PositionText();
    EXPECT_EQ(readout.text, c.text) << c.tick;
    EXPECT_EQ(readout.ticks, c.tick);
    EXPECT_EQ(readout.bar, c.bar) << c.tick;
    EXPECT_EQ(readout.beat, c.beat) << c.tick;
    EXPECT_EQ(readout.tick, c.beatTick) << c.tick;
  }
}

TEST(SongPositionText, RulerLabelsInBothModes) {
  struct Case {
    bool timeMode;
    // With 4 beats per bar, beat 39 lies in bar 9. In time mode two beats make a second, so beat
    // 7322 is second 3661, shown as 1:01:01; minutes appear from 60 seconds on and hours from
    // 3600.
    int32_t beat;
    const char* label;
  };
  const Case cases[] = {
      {false, 0, "0"},       {false, 3, "0"},         {false, 4, "1"},         {false, 39, "9"},
      {true, 0, "0"},        {true, 2, "1"},          {true, 119, "59"},       {true, 120, "1:00"},
      {true, 7198, "59:59"}, {true, 7200, "1:00:00"}, {true, 7322, "1:01:01"},
  };
  for (const Case& c : cases) {
    SongPosition position;
    position.SetTimeMode(c.timeMode);
    EXPECT_EQ(position.RulerLabel(c.beat), c.label) << c.beat;
  }
}

void ExpectGrid(const SongPosition::GridList& grid, const std::vector<SongPosition::GridValue>& expected,
                int defaultIndex) {
  // Stops the helper when the sizes differ, since the loop indexes both lists by the expected
  // size.
  ASSERT_EQ(grid.values.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(grid.values[i].label, expected[i].label) << i;
    EXPECT_EQ(grid.values[i].ticks, expected[i].ticks) << expected[i].label;
  }
  EXPECT_EQ(grid.defaultIndex, defaultIndex);
}

TEST(SongPositionText, GridListsFollowTheMode) {
  SongPosition position;
  position.SetBeatsPerBar(3);
  // The bar entry follows the beats per bar, 3 * 480 = 1440, while the others divide one beat.
  // Uneven divisions are cut, so 1/64 is 7 ticks and not 7.5. The default entry is the single
  // beat.
  ExpectGrid(position.Grid(),
             {{"BAR", 1440},
              {"1", 480},
              {"1/2", 240},
              {"1/3", 160},
              {"1/4", 120},
              {"1/6", 80},
              {"1/8", 60},
              {"1/16", 30},
              {"1/32", 15},
              {"1/64", 7}},
             1);
  position.SetTimeMode(true);
  // Time mode divides a second of 960 ticks, and the default becomes the first entry.
  ExpectGrid(position.Grid(),
             {{"1 Sec", 960}, {"1/2", 480}, {"1/4", 240}, {"1/8", 120}, {"1/16", 60}, {"1/32", 30}}, 0);
}

TEST(SongPositionView, ZoomStepsTwoPixelsWithinItsLimits) {
  struct Case {
    // At 32 zooming in changes nothing, and at 8 zooming out changes nothing, but a size of 9
    // still takes its full step down to 7. While recording, both directions are refused.
    int32_t beatSize;
    bool zoomIn;
    bool recording;
    int32_t expected;
  };
  const Case cases[] = {
      {16, true, false, 18}, {30, true, false, 32}, {32, true, false, 32}, {16, false, false, 14},
      {9, false, false, 7},  {8, false, false, 8},  {16, true, true, 16},  {16, false, true, 16},
  };
  for (const Case& c : cases) {
    SongPosition position;
    position.SetViewWidth(320);
    position.SetBeatSize(c.beatSize);
    const bool changed = c.zoomIn ? position.ZoomIn(c.recording) : position.ZoomOut(c.recording);
    EXPECT_EQ(position.BeatSize(), c.expected) << c.beatSize << (c.zoomIn ? " in" : " out");
    // The return value tells whether the size really changed, so it is false at a limit and during
    // recording.
    EXPECT_EQ(changed, c.expected != c.beatSize);
    EXPECT_EQ(position.VisibleTicks(), 320 * 480 / c.expected);
  }
}

TEST(SongPositionView, BeatSizeIsHeldWithinEightToThirtyTwo) {
  struct Case {
    int32_t requested;
    int32_t expected;
  };
  // Positive sizes are pulled to the nearest limit, 4 to 8 and 40 to 32, whereas 0 and negative
  // sizes are ignored and leave the default 16.
  for (const Case& c : {Case{20, 20}, Case{4, 8}, Case{40, 32}, Case{0, 16}, Case{-4, 16}}) {
    SongPosition position;
    position.SetViewWidth(480);
    position.SetBeatSize(c.requested);
    EXPECT_EQ(position.BeatSize(), c.expected) << c.requested;
    EXPECT_EQ(position.VisibleTicks(), 480 * 480 / c.expected) << c.requested;
  }
}

TEST_F(SongPositionClock, StartUpdateAndStopWithLatency) {
  position.SetLatencyMs(100);  // 96 ticks
  position.Start(960);
  EXPECT_TRUE(position.Playing());
  EXPECT_EQ(position.PlayStartTick(), 960);
  EXPECT_EQ(position.CursorTick(), 960);
  EXPECT_EQ(position.StartSamples(), 44100);
  EXPECT_EQ(position.DeviceStart(), 1000u);

  Play(22050);
  EXPECT_EQ(position.CurrentTick(), 1440);
  // What is heard lags behind the clock by the latency: 1440 - 96 = 1344.
  EXPECT_EQ(position.DisplayTick(), 1344);
  // The clock rounds to the nearest tick: 22 more samples make 1440.48, still 1440, and one
  // further sample tips it to 1441.
  Play(22);
  EXPECT_EQ(position.CurrentTick(), 1440);
  Play(1);
  EXPECT_EQ(position.CurrentTick(), 1441);

  position.Stop();
  EXPECT_FALSE(position.Playing());
  // Stopping settles on the heard position, 1441 - 96, and from then on the display takes no
  // latency off.
  EXPECT_EQ(position.CurrentTick(), 1345);
  EXPECT_EQ(position.CursorTick(), 1345);
  EXPECT_EQ(position.PlayStartTick(), 0);
  EXPECT_EQ(position.DisplayTick(), 1345);
  Play(22050);
  EXPECT_EQ(position.CurrentTick(), 1345);  // the clock no longer runs
}

TEST_F(SongPositionClock, StopSoonAfterStartKeepsThePlayStart) {
  position.SetLatencyMs(100);
  PlayFrom(960);
  // 50 ticks are fewer than the 96 of latency. The plain difference, 1010 - 96 = 914, would lie
  // before the start, so the display is held at 960.
  PlayTicks(50);
  EXPECT_EQ(position.DisplayTick(), 960);  // the output has not reached the start yet
  position.Stop();
  EXPECT_EQ(position.CurrentTick(), 960);
}

TEST_F(SongPositionClock, DeviceCounterMayWrap) {
  played = 0xFFFFFF00u;
  position.Start(0);
  // The counter runs over to 0x100, but the unsigned difference from the start value is still 512
  // samples, or 11.1 ticks.
  Play(0x200);
  EXPECT_EQ(position.CurrentTick(), 11);  // 512 samples
}

TEST_F(SongPositionClock, CountInRunsBeforeThePlayStart) {
  position.SetCountInBars(2);
  EXPECT_EQ(position.CountInTicks(), 3840);
  EXPECT_EQ(position.CountInSamples(), 176400);

  PlayFrom(1920);
  // Two bars are 3840 ticks, so a start at 1920 puts the clock at -1920. Display and text stay at
  // the play start meanwhile, and the clock arrives there after the 176400 samples of count-in.
  EXPECT_EQ(position.CursorTick(), -1920);
  EXPECT_EQ(position.CurrentTick(), -1920);
  EXPECT_EQ(position.DisplayTick(), 1920);
  EXPECT_EQ(position.PositionText().text, "1:0:000");
  Play(176400);
  EXPECT_EQ(position.CurrentTick(), 1920);

  position.Stop();
  // A stop uses up the count-in, so it has to be set again before the next start that needs one.
  EXPECT_EQ(position.CountInTicks(), 0);
  EXPECT_EQ(position.CountInSamples(), 0);
}

TEST_F(SongPositionClock, StartWhilePlayingRestartsTheClock) {
  PlayFrom(0);
  PlayTicks(1000);
  position.Start(5000);
  EXPECT_TRUE(position.Playing());
  EXPECT_EQ(position.PlayStartTick(), 5000);
  // The new start takes the present counter value as its reference; with the old one the 1000
  // ticks already played would count again and give 6480 below.
  EXPECT_EQ(position.DeviceStart(), played);
  PlayTicks(480);
  EXPECT_EQ(position.CurrentTick(), 5480);
}

TEST_F(SongPositionClock, LocateMovesTheClockOrJustThePosition) {
  position.Locate(700);
  EXPECT_EQ(position.CurrentTick(), 700);
  EXPECT_EQ(position.CursorTick(), 700);
  // A stopped position moves without touching the play start. During playback the same call makes
  // the target the new play start, with its own samples and counter reference.
  EXPECT_EQ(position.PlayStartTick(), 0);

  PlayFrom(0);
  PlayTicks(480);
  position.Locate(4800);
  EXPECT_EQ(position.CurrentTick(), 4800);
  EXPECT_EQ(position.PlayStartTick(), 4800);
  EXPECT_EQ(position.StartSamples(), position.TicksToSamples(4800));
  EXPECT_EQ(position.DeviceStart(), played);
  PlayTicks(480);
  EXPECT_EQ(position.CurrentTick(), 5280);
}

TEST_F(SongPositionClock, LoopJumpKeepsTheHeardPositionAcrossTheJump) {
  position.SetLatencyMs(100);  // 96 ticks
  position.SetLoopPoints(0, 1920);
  position.SetLoopEnabled(true);
  PlayFrom(0);
  // The loop end is reported 15 ticks early, at 1920 - 15 = 1905, so tick 1904 does not trigger it
  // yet.
  PlayTicks(1904);
  EXPECT_EQ(position.Tick(), SongPosition::kTickNothing);
  PlayTicks(1);
  EXPECT_EQ(position.Tick(), SongPosition::kTickLoopEnd);
  EXPECT_TRUE(position.LoopJumped());

  position.Locate(0, true);  // what the transport does on a loop end
  EXPECT_TRUE(position.LoopJumped());
  // Right after the jump the clock is at 0 while the output still plays the end of the loop, so
  // the display counts back from 1920. Once 100 ticks have passed, 100 - 96 = 4 lies inside the
  // loop again.
  EXPECT_EQ(position.DisplayTick(), 1920 - 96);
  PlayTicks(100);
  EXPECT_EQ(position.DisplayTick(), 4);

  position.Locate(480);
  // A locate without the second argument is a real move by the user and ends this correction, as a
  // stop does.
  EXPECT_FALSE(position.LoopJumped());
  PlayTicks(1500);
  EXPECT_EQ(position.Tick(), SongPosition::kTickLoopEnd);
  position.Stop();
  EXPECT_FALSE(position.LoopJumped());
}

TEST_F(SongPositionClock, TickLoopsOnlyOnALoopLongerThanItsLead) {
  struct Case {
    bool enabled;
    // A loop must be longer than the 15 ticks of lead. The range 100..115 does not fire even
    // though 100 is exactly 15 before its end, while 100..116 fires at 101. An empty or reversed
    // range never loops.
    int32_t start, end;
    int32_t current;
    SongPosition::TickResult expected;
  };
  const Case cases[] = {
      {true, 0, 1920, 1904, SongPosition::kTickNothing},  {true, 0, 1920, 1905, SongPosition::kTickLoopEnd},
      {false, 0, 1920, 1905, SongPosition::kTickNothing}, {true, 500, 500, 600, SongPosition::kTickNothing},
      {true, 1920, 0, 1905, SongPosition::kTickNothing},  {true, 100, 115, 100, SongPosition::kTickNothing},
      {true, 100, 116, 101, SongPosition::kTickLoopEnd},
  };
  for (const Case& c : cases) {
    position.SetLoopPoints(c.start, c.end);
    position.SetLoopEnabled(c.enabled);
    PlayFrom(c.current);
    EXPECT_EQ(position.Tick(), c.expected) << c.start << ".." << c.end << " at " << c.current;
    position.Stop();
  }
}

TEST_F(SongPositionClock, ShortLoopDoesNotJumpOnEveryBlock) {
  position.SetLoopPoints(100, 110);
  position.SetLoopEnabled(true);
  PlayFrom(100);
  for (int block = 0; block < 20; ++block) {
    PlayTicks(22);
    EXPECT_NE(position.Tick(), SongPosition::kTickLoopEnd) << block;
  }
  // Twenty blocks of about 22 ticks reach roughly tick 540; had the loop of 10 ticks taken hold,
  // the position would have stayed near 100.
  EXPECT_GT(position.CurrentTick(), 400);
}

TEST_F(SongPositionClock, TickDoesNothingWhenIdle) {
  position.Locate(position.MaximumLength());
  EXPECT_EQ(position.Tick(), SongPosition::kTickNothing);
}

TEST_F(SongPositionClock, PlaybackStopsAtTheMaximumLength) {
  const int32_t maximum = position.MaximumLength();
  // Paging is switched off because a scrolled view is a Tick result of its own and would take the
  // place of the one expected here.
  position.SetFollowCursor(false);
  PlayFrom(maximum - 10);
  EXPECT_EQ(position.Tick(), SongPosition::kTickNothing);
  PlayTicks(10);
  EXPECT_EQ(position.Tick(), SongPosition::kTickStoppedAtEnd);
  EXPECT_FALSE(position.Playing());
  EXPECT_EQ(position.CurrentTick(), maximum);
  EXPECT_EQ(position.CursorTick(), maximum);
}

TEST_F(SongPositionClock, RewindMovesBackToZeroThenEnds) {
  position.Locate(150);
  position.SetWind(SongPosition::kWindRewind);
  EXPECT_EQ(position.Tick(), SongPosition::kTickNothing);
  // Each Tick winds by 100 ticks. From 50 the next step would reach -50, so it is held at 0, ends
  // the winding and reports the end at once.
  EXPECT_EQ(position.CurrentTick(), 50);
  EXPECT_EQ(position.Tick(), SongPosition::kTickStoppedAtEnd);
  EXPECT_EQ(position.CurrentTick(), 0);
  EXPECT_EQ(position.Wind(), SongPosition::kWindNone);
  EXPECT_EQ(position.Tick(), SongPosition::kTickNothing);
}

TEST_F(SongPositionClock, FastForwardMovesOnToTheMaximumLength) {
  position.SetLoopPoints(0, 1920);
  position.SetLoopEnabled(true);
  position.Locate(1900);
  position.SetWind(SongPosition::kWindFastForward);
  EXPECT_EQ(position.Tick(), SongPosition::kTickNothing);  // winding ignores the loop
  EXPECT_EQ(position.CurrentTick(), 2000);

  const int32_t maximum = position.MaximumLength();
  position.Locate(maximum - 50);
  position.SetFollowCursor(false);
  EXPECT_EQ(position.Tick(), SongPosition::kTickNothing);
  // Going forward, the position may pass the end by part of a step; the Tick after that pulls it
  // back to the maximum and reports the stop.
  EXPECT_EQ(position.CurrentTick(), maximum + 50);
  EXPECT_EQ(position.Tick(), SongPosition::kTickStoppedAtEnd);
  EXPECT_EQ(position.CurrentTick(), maximum);
}

TEST_F(SongPositionClock, TickPagesTheViewToFollowTheCursor) {
  struct Case {
    const char* name;
    bool follow;
    // A view of 9600 ticks scrolls only when the position is beyond its edge, at 9601 but not at
    // 9600. Latency widens this by its 96 ticks, to 9696. Winding steps first and is judged by the
    // new position: 9650 - 100 = 9550 lies before the view at 9600, which then goes back one page
    // to 0.
    int32_t latencyMs;
    int32_t viewStart;
    SongPosition::WindMode wind;  // none: playing from `current`
    int32_t current;
    SongPosition::TickResult expected;
    int32_t expectedViewStart;
  };
  using P = SongPosition;
  const Case cases[] = {
      {"inside", true, 0, 0, P::kWindNone, 9600, P::kTickNothing, 0},
      {"past the right edge", true, 0, 0, P::kWindNone, 9601, P::kTickViewScrolled, 9600},
      {"latency margin", true, 100, 0, P::kWindNone, 9696, P::kTickNothing, 0},
      {"past the margin", true, 100, 0, P::kWindNone, 9697, P::kTickViewScrolled, 9600},
      {"fast forward", true, 0, 0, P::kWindFastForward, 9550, P::kTickViewScrolled, 9600},
      {"rewind to first page", true, 0, 9600, P::kWindRewind, 9650, P::kTickViewScrolled, 0},
      {"rewind a page", true, 0, 20000, P::kWindRewind, 19950, P::kTickViewScrolled, 10400},
      {"follow off", false, 0, 0, P::kWindNone, 20000, P::kTickNothing, 0},
      {"follow off rewinding", false, 0, 20000, P::kWindRewind, 19950, P::kTickNothing, 20000},
  };
  for (const Case& c : cases) {
    // Ends the playback left by the case before, so that the winding cases start from a stopped
    // transport.
    position.Stop();
    position.SetFollowCursor(c.follow);
    position.SetLatencyMs(c.latencyMs);
    position.SetViewStart(c.viewStart);
    position.SetWind(c.wind);
    if (c.wind == P::kWindNone) {
      PlayFrom(c.current);
    } else {
      position.Locate(c.current);
    }
    EXPECT_EQ(position.Tick(), c.expected) << c.name;
    EXPECT_EQ(position.ViewStart(), c.expectedViewStart) << c.name;
  }
}

TEST(SongPositionSettingsXml, WritesAndReadsBackTheFiveKeys) {
  SongPosition written;
  written.SetBeatSize(20);
  written.SetTempo(97);
  written.SetLoopPoints(480, 1920);
  written.SetLoopEnabled(true);
  const XmlDocNode element = XmlDocNode::CreateTop(u"TrackInfo", false);
  written.WriteSettings(element);
  EXPECT_EQ(XmlRender(element, false),
            u"<TrackInfo BeatSizePixels=\"20\" Tempo=\"97\" LoopStart=\"480\" LoopEnd=\"1920\" "
            u"LoopEnabled=\"1\"/>");

  SongPosition read;
  // The width is not among the stored keys, so the reader needs its own, and reading must work out
  // the visible range from it.
  read.SetViewWidth(320);
  read.ReadSettings(element);
  EXPECT_EQ(read.BeatSize(), 20);
  EXPECT_EQ(read.VisibleTicks(), 320 * 480 / 20);
  EXPECT_EQ(read.Tempo(), 97);
  EXPECT_DOUBLE_EQ(read.MsPerTick(), 60000.0 / 97 / 480);
  EXPECT_EQ(read.LoopStart(), 480);
  EXPECT_EQ(read.LoopEnd(), 1920);
  EXPECT_TRUE(read.LoopEnabled());
}

TEST(SongPositionSettingsXml, BadTempoOrBeatSizeKeepsTheCurrentValue) {
  struct Case {
    const char* beatSize;  // null: attribute missing
    const char* tempo;
    int32_t expectedBeatSize;
    int32_t expectedTempo;
  };
  const Case cases[] = {
      {nullptr, nullptr, 20, 97}, {"0", "0", 20, 97},   {"-3", "-120", 20, 97}, {"abc", "fast", 20, 97},
      {"4", "140", 8, 140},       {"64", "90", 32, 90}, {"9", "1", 9, 1},
  };
  for (const Case& c : cases) {
    SongPosition position;
    position.SetBeatSize(20);
    position.SetTempo(97);
    position.SetLoopPoints(10, 2000);
    position.SetLoopEnabled(true);
    const XmlDocNode element = XmlDocNode::CreateTop(u"EditInfo", false);
    // A null pointer leaves the attribute out altogether, which must act like zero, negative or
    // unreadable text: the 20 and 97 set above stay. A tempo of 1 is accepted, and sizes of 4 and
    // 64 are pulled to 8 and 32.
    if (c.beatSize) XmlSetText(element, "BeatSizePixels", c.beatSize);
    if (c.tempo) XmlSetText(element, "Tempo", c.tempo);
    position.ReadSettings(element);
    EXPECT_EQ(position.BeatSize(), c.expectedBeatSize) << (c.beatSize ? c.beatSize : "missing");
    EXPECT_EQ(position.Tempo(), c.expectedTempo) << (c.tempo ? c.tempo : "missing");
    EXPECT_EQ(position.LoopStart(), 0);  // missing loop keys read as 0
    EXPECT_EQ(position.LoopEnd(), 0);
    EXPECT_FALSE(position.LoopEnabled());
  }
}

}  // namespace
