/*
 * Checks the metronome's sound sample by sample, then its settings and the length of its count-in.
 * The sound tests follow one path: Init or SetType chooses the sounds, Trigger starts one click
 * and refuses while another still sounds, and Mix adds the click to a caller's buffer until its
 * samples run out. Expected values come from a tiny hand-made click, from a square tone generated
 * the same way, or from a second metronome whose type was left alone. One test changes the type on
 * one thread while another triggers and mixes.
 */
#include "audio/metronome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/resources.h"
#include "project/song_position.h"
#include "tests/audio/wave_image.h"

namespace {

// A metronome whose click is five known samples, so each mixed value can be worked out by hand.
class MetronomeClick : public ::testing::Test {
 protected:
  MetronomeClick() {
    image.Format(1, 1, 44100, 16).Samples16({6400, -6400, 64, -1, 1000});
    // The module holds the address of this member, so the resource has to live as long as the
    // module does. That is why image, resource and module are fixture members rather than locals
    // of the constructor.
    resource = {"WAVE", Metronome::kClickResource, image.bytes};
    module.resources = {&resource, 1};
  }

  // Starts one click and mixes it in mono into a silent buffer. Trigger must accept, so any
  // earlier click has to have ended; the default 8 frames outlast the five samples at 44100 Hz,
  // which lets calls follow one another.
  std::vector<int16_t> Play(bool accent, int32_t frames = 8) {
    std::vector<int16_t> out(frames, 0);
    EXPECT_TRUE(metronome.Trigger(accent));
    metronome.Mix(out.data(), frames, false);
    return out;
  }

  WaveImage image;
  Resource resource{0, 0, {}};
  ResourceModule module;
  Metronome metronome;
};

SoundFX Tone(int32_t count, float frequency) {
  SoundFX tone;
  tone.MakeTone(SoundFX::kSquare, count, frequency);
  return tone;
}

}  // namespace

// v = sample × level, added as v >> 6 (arithmetic), and the last sample ends the click without being added.
TEST_F(MetronomeClick, ClickLevelsAreTwentyFourAndFortyEightSixtyFourthsOfTheVolume) {
  metronome.Init(&module, 44100);
  EXPECT_EQ(metronome.GetType(), Metronome::kClick);
  // At volume 64 the plain level is 24, so 6400 gives 6400 × 24 >> 6 = 2400. The sample -1 stays
  // -1 because the arithmetic shift rounds down, and turns to 0 only when the level itself is 0.
  // The fifth sample, 1000, never appears.
  const struct {
    int32_t volume;
    bool accent;
    std::vector<int16_t> expected;
  } cases[] = {
      {64, false, {2400, -2400, 24, -1, 0, 0, 0, 0}},
      {64, true, {4800, -4800, 48, -1, 0, 0, 0, 0}},
      {32, false, {1200, -1200, 12, -1, 0, 0, 0, 0}},
      {0, true, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& test : cases) {
    metronome.SetVolume(test.volume);
    EXPECT_EQ(Play(test.accent), test.expected) << test.volume << " " << test.accent;
    EXPECT_FALSE(metronome.Playing());
  }
}

TEST_F(MetronomeClick, AClickRunsAcrossBlocksAndIsNeverRestartedWhileSounding) {
  metronome.Init(&module, 44100);
  metronome.SetVolume(64);
  std::vector<int16_t> out(8, 0);
  ASSERT_TRUE(metronome.Trigger(false));
  metronome.Mix(out.data(), 2, false);
  EXPECT_FALSE(metronome.Trigger(true));  // the next beat is dropped
  // The refused accent must not touch the click in progress: the third sample still comes out as
  // 24, not the accented 48.
  metronome.Mix(out.data() + 2, 6, false);
  EXPECT_EQ(out, (std::vector<int16_t>{2400, -2400, 24, -1, 0, 0, 0, 0}));
  EXPECT_TRUE(metronome.Trigger(true));
}

TEST_F(MetronomeClick, StereoFramesGetTheClickOnBothSidesSaturated) {
  metronome.Init(&module, 44100);
  metronome.SetVolume(64);
  // With the accent the click adds 4800, then -4800. 32000 + 4800 clips to 32767 and -32000 - 4800
  // to -32768, while the other two sums fit.
  std::vector<int16_t> out = {32000, -32000, 32000, -32000, 5, 5};
  ASSERT_TRUE(metronome.Trigger(true));
  // The count is in buffer entries, not frames, so the odd fifth entry is left alone and the click
  // has used two of its samples.
  metronome.Mix(out.data(), 5, true);  // two whole frames
  EXPECT_EQ(out, (std::vector<int16_t>{32767, -27200, 27200, -32768, 5, 5}));
  EXPECT_TRUE(metronome.Playing());
}

TEST_F(MetronomeClick, TheStepFollowsTheOutputRate) {
  metronome.Init(&module, 22050);  // two source samples per frame
  metronome.SetVolume(64);
  // Samples 0 and 2 are heard; the step then lands on sample 4, the last, which ends the click
  // unheard.
  EXPECT_EQ(Play(false, 4), (std::vector<int16_t>{2400, 24, 0, 0}));
}

TEST_F(MetronomeClick, NoSoundMeansNoClick) {
  EXPECT_EQ(metronome.GetType(), Metronome::kNoType);
  EXPECT_FALSE(metronome.Trigger(false));

  // A module without resources still leaves the type at kClick, so the type alone does not tell
  // whether there is a sound; Trigger's result does.
  ResourceModule empty;
  metronome.Init(&empty, 44100);
  EXPECT_EQ(metronome.GetType(), Metronome::kClick);
  EXPECT_FALSE(metronome.Trigger(true));

  Metronome other;
  other.Init(&module, 44100);
  other.SetType(7);
  EXPECT_FALSE(other.Trigger(true));
  // Filled with 3 rather than 0, so that a Mix which overwrote the buffer with silence would be
  // noticed.
  std::vector<int16_t> out(4, 3);
  other.Mix(out.data(), 4, false);
  EXPECT_EQ(out, (std::vector<int16_t>(4, 3)));
}

TEST(Metronome, ProgramClickPlaysItsWholeLength) {
  Metronome metronome;
  metronome.Init(nullptr, 44100);
  std::vector<int16_t> out(4000, 0);
  ASSERT_TRUE(metronome.Trigger(false));
  // The built-in click ends on frame 3252, so one frame earlier it must still be playing.
  metronome.Mix(out.data(), 3251, false);
  EXPECT_TRUE(metronome.Playing());
  metronome.Mix(out.data(), 1, false);
  EXPECT_FALSE(metronome.Playing());
}

// Beep plays the tones at the volume itself: 500 Hz for 2048 samples, the accent 1000 Hz for 3096.
TEST(Metronome, BeepPlaysSquareTonesAtTheVolume) {
  Metronome metronome;
  metronome.SetType(Metronome::kBeep);
  const struct {
    bool accent;
    int32_t volume;
    int32_t count;
    float frequency;
  } cases[] = {{false, 64, 2048, 500.0f}, {true, 64, 3096, 1000.0f}, {false, 32, 2048, 500.0f}};
  for (const auto& test : cases) {
    metronome.SetVolume(test.volume);
    const SoundFX tone = Tone(test.count, test.frequency);
    std::vector<int16_t> out(4000, 0);
    ASSERT_TRUE(metronome.Trigger(test.accent));
    metronome.Mix(out.data(), 4000, false);
    // Stops one short of the tone's length because the last sample only ends the click; that entry
    // is checked for 0 below.
    for (int32_t i = 0; i < test.count - 1; ++i)
      ASSERT_EQ(out[i], (tone.Samples16()[i] * test.volume) >> 6) << test.accent << " at " << i;
    EXPECT_EQ(out[test.count - 1], 0);
  }
  std::vector<int16_t> out(2, 0);
  metronome.SetVolume(64);
  metronome.Trigger(false);
  metronome.Mix(out.data(), 2, false);
  EXPECT_EQ(out, (std::vector<int16_t>{-32000, 31984}));
}

TEST(Metronome, ChangingTypeWhileAClickSoundsKeepsItsSamples) {
  Metronome metronome;
  metronome.Init(nullptr, 44100);
  metronome.SetType(Metronome::kBeep);
  metronome.SetVolume(64);
  // At volume 64 the scaling cancels out (× 64 >> 6), so the output can be compared with the raw
  // tone.
  const SoundFX tone = Tone(3096, 1000.0f);
  std::vector<int16_t> out(3096, 0);
  ASSERT_TRUE(metronome.Trigger(true));
  metronome.Mix(out.data(), 100, false);
  metronome.SetType(Metronome::kClick);
  metronome.SetType(7);
  metronome.SetType(Metronome::kBeep);
  // 100 + 2996 frames make up the accent's 3096 samples, so a sound swapped or restarted by the
  // type changes would show in the second part.
  metronome.Mix(out.data() + 100, 2996, false);
  for (int32_t i = 0; i < 3095; ++i) ASSERT_EQ(out[i], tone.Samples16()[i]) << i;
}

TEST(Metronome, TypeChangesDuringPlaybackLeaveTheSoundsIntact) {
  Metronome metronome;
  metronome.Init(nullptr, 44100);
  std::atomic<bool> done{false};
  std::atomic<int32_t> blocks{0};
  std::thread output([&] {
    std::vector<int16_t> block(128, 0);
    // Runs for at least 100 blocks even if the type changes finish first. Trigger's result is
    // ignored, since it may refuse while a click sounds or the current type has no sound.
    for (int32_t beat = 0; !done.load() || blocks < 100; ++beat) {
      metronome.Trigger(beat % 4 == 0);
      metronome.Mix(block.data(), 128, true);
      ++blocks;
    }
  });
  for (int32_t i = 0; i < 2000; ++i) metronome.SetType(i % 3 == 2 ? -1 : i % 2);
  done = true;
  output.join();
  EXPECT_EQ(metronome.GetType(), Metronome::kBeep);  // the last change, 1999 % 2

  // The next accented click is the same as a metronome's that was never changed.
  std::vector<int16_t> ending(256, 0);
  while (metronome.Playing()) metronome.Mix(ending.data(), 128, true);
  Metronome fresh;
  fresh.Init(nullptr, 44100);
  fresh.SetType(Metronome::kBeep);
  std::vector<int16_t> heard(8192, 0), expected(8192, 0);
  // Accepted only because the loop above played out whatever the thread left sounding.
  ASSERT_TRUE(metronome.Trigger(true));
  ASSERT_TRUE(fresh.Trigger(true));
  // 4096 stereo frames fill the 8192 entries and outlast the 3096-sample accent, so the whole tone
  // is compared.
  metronome.Mix(heard.data(), 4096, true);
  fresh.Mix(expected.data(), 4096, true);
  EXPECT_EQ(heard, expected);
  // Two silent buffers would also be equal, so this proves that a click was heard.
  EXPECT_NE(expected, std::vector<int16_t>(8192, 0));
}

TEST(Metronome, SettingsRoundTripInTheirKeyOrder) {
  Metronome saved;
  saved.Apply({50, 4, 1, 1, Metronome::kBeep});
  const XmlDocNode element = XmlDocNode::CreateTop(u"Metronome", false);
  saved.SaveSettings(element);
  std::vector<std::u16string> names;
  for (const XmlAttr& attr : element.Data()->attributes) names.push_back(attr.name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Volume", u"CountInBars", u"MetronomeEnabled",
                                                u"CountInEnabled", u"MetroType"}));

  Metronome loaded;
  loaded.LoadSettings(element);
  EXPECT_EQ(loaded.Volume(), 50);
  EXPECT_EQ(loaded.CountInBars(), 4);
  EXPECT_TRUE(loaded.MetronomeEnabled());
  EXPECT_TRUE(loaded.CountInEnabled());
  EXPECT_EQ(loaded.GetType(), Metronome::kBeep);
  EXPECT_TRUE(loaded.Trigger(false));  // the type's sounds were built on load

  // Values past the upper limits are clamped: 99 to 64 and 20 bars to 8.
  loaded.Apply({99, 20, 0, 0, Metronome::kClick});
  EXPECT_EQ(loaded.Volume(), 64);
  EXPECT_EQ(loaded.CountInBars(), 8);
}

TEST(Metronome, CountInBarsOnlyWhenCountInIsEnabled) {
  const struct {
    bool enabled;
    int32_t bars;
    int32_t expected;
  } cases[] = {{true, 4, 4}, {false, 4, 0}, {true, 1, 1}, {true, 0, 0}};
  for (const auto& test : cases) {
    Metronome metronome;
    metronome.SetCountInEnabled(test.enabled);
    metronome.SetCountInBars(test.bars);
    EXPECT_EQ(metronome.CountInBarsForRecording(), test.expected) << test.enabled << " " << test.bars;
  }
}

TEST(Metronome, FourBarsOfThreeFourAtHundredBpmCountInForSevenPointTwoSeconds) {
  Metronome metronome;
  metronome.SetCountInEnabled(true);
  metronome.SetCountInBars(4);
  SongPosition position;
  position.SetTempo(100);
  position.SetBeatsPerBar(3);
  position.SetCountInBars(metronome.CountInBarsForRecording());
  EXPECT_EQ(position.CountInTicks(), 12 * SongPosition::kTicksPerBeat);
  // 12 beats of 60 / 100 = 0.6 s, each 26460 samples.
  EXPECT_EQ(position.CountInSamples(), 317520);  // 7.2 s at 44100 Hz
}
