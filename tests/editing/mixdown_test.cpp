/*
 * Runs Mixdown on small arrangements of known samples and checks the two mono pool clips it makes,
 * one for the left side and one for the right. A typical test writes constant clips, places them
 * on tracks, sets the strips, calls Mixdown with two target tracks and finds the results again as
 * the selected parts on those tracks. Because selection is the link, a test that runs several
 * cases resets the arrangement between them. Other tests cover the dialog's default tracks,
 * refused, cancelled and failed runs, and a render through the mixer of an engine whose output
 * device is running.
 */
#include "editing/mixdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "audio/audio_engine.h"
#include "foundation/op_result.h"
#include "platform/null_wave_driver.h"
#include "pool/clip_labels.h"
#include "tests/editing/mix_fixture.h"
#include "tests/support/wait_until.h"

namespace {

class MixdownTest : public MixTest {
 protected:
  // A missing label reads as "(none)", so a failed comparison shows that there was none.
  std::string Label(int32_t clip) const { return ReadClipLabel(home.path(), clip, 64).value_or("(none)"); }
};

// Checks the half-open range [from, to). An empty range passes, so callers check the clip's size
// separately.
bool AllEqual(const std::vector<int16_t>& samples, size_t from, size_t to, int16_t value) {
  return std::all_of(samples.begin() + static_cast<ptrdiff_t>(from),
                     samples.begin() + static_cast<ptrdiff_t>(to), [value](int16_t s) { return s == value; });
}

TEST_F(MixdownTest, LevelsPansMutesSolosAndControllersAsPlaybackMixesThem) {
  enum Extra { kNone, kMute, kSoloOther, kMuteAndSolo, kVolumeEvent };
  // The two sides add up to the scaled sample, so an odd value loses nothing to the pan: -500 and
  // -501 make -1001. With volume and master both 48, 32767 x 48/64 x 48/64 is 18431 rounded down,
  // split into 9216 and 9215.
  const struct {
    int16_t sample;
    int32_t volume, pan, master;
    Extra extra;
    int16_t left, right;
  } kCases[] = {
      {1000, 64, 32, 64, kNone, 500, 500},
      {-1001, 64, 32, 64, kNone, -500, -501},
      {32767, 48, 32, 48, kNone, 9216, 9215},
      {1000, 64, 0, 64, kNone, 1000, 0},
      {1000, 64, 64, 64, kNone, 0, 1000},
      {1000, 64, 0, 32, kNone, 500, 0},
      {1000, 64, 32, 64, kMute, 0, 0},
      {1000, 64, 32, 64, kSoloOther, 0, 0},
      {1000, 64, 32, 64, kMuteAndSolo, 500, 500},
      {1000, 0, 0, 64, kVolumeEvent, 1000, 0},
  };
  // Sources take the numbers 901 to 910, one for each case.
  int32_t source = 900;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.sample << " volume " << c.volume << " pan " << c.pan << " master "
                                    << c.master << " case " << c.extra);
    // Without these resets a mute or solo would carry over, and SelectedClipOn could return the
    // result of an earlier case, since it takes the first selected part on the track.
    doc.arrangement.Reset();
    doc.mixer.Reset();
    PlaceConstant(++source, c.sample, kBeatSamples, 3);
    doc.mixer.strips[3].volume = c.volume;
    doc.mixer.strips[3].pan = c.pan;
    doc.mixer.strips[MixerState::kMasterStrip].volume = c.master;
    if (c.extra == kMute || c.extra == kMuteAndSolo) doc.mixer.SetMute(3, true);
    if (c.extra == kSoloOther) doc.mixer.SetSolo(5, true);
    // Solo on the same track wins over its mute: this case expects the full 500 on both sides.
    if (c.extra == kMuteAndSolo) doc.mixer.SetSolo(3, true);
    // The strip's own volume is 0 in this case, so the expected 1000 can only come from the
    // controller value of 64.
    if (c.extra == kVolumeEvent) {
      ASSERT_TRUE(doc.arrangement.Controllers().Set(1, 3, 0, 64));
    }

    ASSERT_EQ(Mixdown(ctx, mixer, 0, 1), kOpSuccess);
    const std::vector<int16_t> left = ReadClip(SelectedClipOn(0));
    const std::vector<int16_t> right = ReadClip(SelectedClipOn(1));
    ASSERT_EQ(left.size(), size_t{kBeatSamples});
    ASSERT_EQ(right.size(), size_t{kBeatSamples});
    EXPECT_TRUE(AllEqual(left, 0, left.size(), c.left)) << left[0];
    EXPECT_TRUE(AllEqual(right, 0, right.size(), c.right)) << right[0];
  }
}

TEST_F(MixdownTest, OneBarBecomesTwoLabelledClipsOfItsLengthPlacedAndSelectedAtTickZero) {
  // A part that starts mid-block (sample 44 100) lands on its exact sample.
  PlaceConstant(901, 1000, kBarSamples, 2);
  // Ends at tick 1440, inside the bar, so the first part alone decides the project length of 1920.
  PlaceConstant(902, 2000, kBeatSamples, 4, 960);
  Unity(2, 0);
  Unity(4, 64);
  // The sources start out selected so that the check further down proves Mixdown deselects them.
  doc.arrangement.SelectAll();
  ASSERT_EQ(doc.arrangement.ProjectLength(), 1920);

  ASSERT_EQ(Mixdown(ctx, mixer, 5, 7), kOpSuccess);
  const int32_t leftClip = SelectedClipOn(5);
  const int32_t rightClip = SelectedClipOn(7);
  ASSERT_NE(leftClip, 0);
  ASSERT_NE(rightClip, 0);
  EXPECT_NE(leftClip, rightClip);
  EXPECT_EQ(doc.arrangement.PartCount(), 4);
  // NextSelected answers with the part's index plus one. The left part has to be the first
  // selected one.
  EXPECT_EQ(doc.arrangement.NextSelected(0), doc.arrangement.FindPartOfClip(leftClip) + 1);
  for (int32_t clip : {901, 902})
    EXPECT_FALSE(doc.arrangement.Part(doc.arrangement.FindPartOfClip(clip)).Selected());
  for (int32_t clip : {leftClip, rightClip}) {
    const PartRecord& part = doc.arrangement.Part(doc.arrangement.FindPartOfClip(clip));
    EXPECT_EQ(part.start, 0);
    EXPECT_EQ(part.length, 1920u);
    EXPECT_TRUE(part.Selected());
    // 88 200 / 512 is 172.3, rounded up to 173 entries of two bytes each.
    EXPECT_EQ(FileSize(PoolFilePath(home.path(), PoolFileKind::kThumbnail, clip)), 2 * 173);  // 88 200 / 512
  }
  EXPECT_EQ(Label(leftClip), "Mixdown Left Channel");
  EXPECT_EQ(Label(rightClip), "Mixdown Right Channel");

  const std::vector<int16_t> left = ReadClip(leftClip);
  const std::vector<int16_t> right = ReadClip(rightClip);
  ASSERT_EQ(left.size(), size_t{kBarSamples});
  ASSERT_EQ(right.size(), size_t{kBarSamples});
  EXPECT_TRUE(AllEqual(left, 0, kBarSamples, 1000));
  // The right clip is as long as the left: silence fills it before and after the one beat from
  // track 4, which ends at sample 66 150.
  EXPECT_TRUE(AllEqual(right, 0, 44100, 0));
  EXPECT_TRUE(AllEqual(right, 44100, 44100 + kBeatSamples, 2000));
  EXPECT_TRUE(AllEqual(right, 44100 + kBeatSamples, kBarSamples, 0));

  EXPECT_EQ(progress.shown, std::vector<std::string>{"Mixdown / Please wait!"});
  EXPECT_EQ(progress.open, 0);
  // Progress is counted in samples and has to reach its total exactly.
  EXPECT_EQ(progress.lastDone, kBarSamples);
  EXPECT_EQ(progress.lastTotal, kBarSamples);
  EXPECT_EQ(mixer.ActiveStreams(), 0);
}

// Both parts then lie on top of each other at tick 0. The source is on track 0, so only results
// are counted on track 3.
TEST_F(MixdownTest, BothSidesMayGoToTheSameTrack) {
  PlaceConstant(901, 1000, kBeatSamples, 0);
  ASSERT_EQ(Mixdown(ctx, mixer, 3, 3), kOpSuccess);
  int32_t onTrack = 0;
  for (int32_t i = 0; i < doc.arrangement.PartCount(); ++i)
    if (doc.arrangement.Part(i).track == 3 && doc.arrangement.Part(i).start == 0) ++onTrack;
  EXPECT_EQ(onTrack, 2);
}

TEST_F(MixdownTest, DialogStartsOnTheCurrentTrackAndTheOneAfterIt) {
  const struct {
    int32_t current, left, right;
  } kCases[] = {{0, 0, 1}, {5, 5, 6}, {10, 10, 11}, {11, 11, 11}};
  // Track 11 is the last one, so the right side stays there instead of moving on to 12.
  for (const auto& c : kCases) {
    const MixdownTracks tracks = DefaultMixdownTracks(c.current);
    EXPECT_EQ(tracks.left, c.left) << c.current;
    EXPECT_EQ(tracks.right, c.right) << c.current;
  }
}

TEST_F(MixdownTest, RefusalsLeaveNoClip) {
  EXPECT_EQ(Mixdown(ctx, mixer, 0, 1), kOpNoSelection);  // nothing to mix
  EXPECT_TRUE(SampleFiles().empty());

  PlaceConstant(901, 1000, 100, 0);
  // 12 is one past the last track and -1 is below the first; either side being out of range
  // refuses the run before a file is made or progress is shown.
  EXPECT_EQ(Mixdown(ctx, mixer, 0, 12), kOpClipLimit);
  EXPECT_EQ(Mixdown(ctx, mixer, -1, 0), kOpClipLimit);
  EXPECT_EQ(SampleFiles(), std::vector<std::string>{"S00901.WAV"});
  EXPECT_EQ(progress.shown.size(), 0u);
}

TEST_F(MixdownTest, WithoutASecondFreeNumberTheFirstClipIsRemoved) {
  PlaceConstant(999, 1000, 100, 0);
  // Together with the source at 999 this leaves only number 1 free: the first clip takes it, the
  // second finds none, and the first must go again without having been placed as a part.
  for (int32_t clip = 2; clip < 999; ++clip) WriteBytes(SamplePath(clip), "");
  EXPECT_EQ(Mixdown(ctx, mixer, 0, 1), kOpPoolFull);
  EXPECT_FALSE(PathExists(SamplePath(1)));
  EXPECT_EQ(doc.arrangement.PartCount(), 1);
}

TEST_F(MixdownTest, CancelOrFailedWriteKeepsWhatWasRenderedInFinishedPlacedClips) {
  // A cancelAt of 0 never cancels and a failAfter of -1 never fails. With failAfter 2 the first
  // block's left and right writes succeed and the third write, the second block's left side,
  // breaks off: 1.5 blocks on the left, 2 on the right.
  const struct {
    int cancelAt;
    int failAfter;
    int result;
    size_t left, right;
  } kCases[] = {
      // Cancelled after the first block.
      {1, -1, kOpAborted, kRenderBlockFrames, kRenderBlockFrames},
      // The second block's left write stops half-way; its right side is still written.
      {0, 2, kOpWriteError, kRenderBlockFrames * 3 / 2, kRenderBlockFrames * 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.result);
    doc.arrangement.Reset();
    progress = ScriptedProgress{};
    progress.cancelAtCheck = c.cancelAt;
    PlaceConstant(901, 1000, kBarSamples, 0);
    Unity(0, 0);
    // Set only after the source clip is written, so that the count covers Mixdown's writes alone.
    FailFileWriteAfter(c.failAfter);
    EXPECT_EQ(Mixdown(ctx, mixer, 1, 2), c.result);
    FailFileWriteAfter(-1);
    EXPECT_EQ(progress.open, 0);
    const int32_t leftClip = SelectedClipOn(1);
    const int32_t rightClip = SelectedClipOn(2);
    // ReadClip checks that each header describes its file.
    const std::vector<int16_t> left = ReadClip(leftClip);
    const std::vector<int16_t> right = ReadClip(rightClip);
    EXPECT_EQ(left.size(), c.left);
    EXPECT_EQ(right.size(), c.right);
    EXPECT_TRUE(AllEqual(left, 0, left.size(), 1000));
    EXPECT_TRUE(AllEqual(right, 0, right.size(), 0));
    // The parts cover what the clips hold, not the whole song.
    EXPECT_EQ(doc.arrangement.Part(doc.arrangement.FindPartOfClip(leftClip)).length,
              static_cast<uint32_t>(doc.song.SamplesToTicks(static_cast<int64_t>(c.left))));
    EXPECT_EQ(Label(rightClip), "Mixdown Right Channel");
  }
}

TEST_F(MixdownTest, RendersThroughTheEngineMixerWhileTheOutputDeviceRuns) {
  // A ramp shows any block the render thread took from the mixdown's streams as a jump.
  std::vector<int16_t> ramp(kBarSamples);
  // The modulus keeps the ramp within 16 bits; it falls back to 0 at samples 30 000 and 60 000.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i % 30000);
  WriteClip(901, ramp);
  AddPartOf(901, 0, 0);
  // At unity and fully left, the left result must equal the ramp sample for sample.
  Unity(0, 0);

  NullWaveDriver driver;
  AudioEngine engine(doc, driver);
  ASSERT_TRUE(engine.StartDevices(BufferSettings{2048, 4}, CacheSettings{}));
  engine.EnableProcessing(true);
  engine.Play(0);
  // Waits until the output has really moved on, so the mixdown meets a device that is running.
  ASSERT_TRUE(WaitUntil([&] { return engine.AudioTick() > 2048; }));
  int result;
  {
    // While this scope lives, playback is stopped and processing is off, which leaves the engine's
    // mixer to the mixdown. Processing comes back on at the closing brace, so the result is
    // declared outside.
    const OfflineRenderScope quiet(engine);
    EXPECT_FALSE(doc.song.Playing());
    EXPECT_FALSE(engine.ProcessingEnabled());
    result = Mixdown(ctx, engine.Mixer(), 1, 2);
  }
  EXPECT_TRUE(engine.ProcessingEnabled());
  const int32_t tick = engine.AudioTick();
  // The tick has to advance again, which shows that the output resumed after the render.
  EXPECT_TRUE(WaitUntil([&] { return engine.AudioTick() > tick; }));
  engine.StopDevices();

  // Checked after the devices are stopped, because a failed ASSERT leaves the test at once.
  ASSERT_EQ(result, kOpSuccess);
  EXPECT_EQ(ReadClip(SelectedClipOn(1)), ramp);
}

}  // namespace
