#include "audio/audio_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "platform/loopback_wave_driver.h"
#include "platform/null_wave_driver.h"
#include "tests/audio/mixer_fixture.h"
#include "tests/support/wait_until.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VANTREL_ALLOCATION_HOOKS 1
// The sanitizers' runtime calls these for every allocation and release, malloc and new alike.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

constexpr int32_t kFrames = 512;

#ifdef VANTREL_ALLOCATION_HOOKS
// Allocations made by the thread while its flag is set.
thread_local bool countAllocations = false;
std::atomic<int64_t> countedAllocations{0};
void CountAllocation(const volatile void* /*memory*/, size_t /*size*/) {
  if (countAllocations) countedAllocations.fetch_add(1, std::memory_order_relaxed);
}
void IgnoreRelease(const volatile void* /*memory*/) {}
#endif

// Counts the main thread's answers to block events, then does what the program does by default.
class CountingReactions : public TransportReactions {
 public:
  void Wake() override { ++wakes; }
  void EndReached(AudioEngine& engine) override {
    ++ends;
    TransportReactions::EndReached(engine);
  }
  void LoopEndReached(AudioEngine& engine) override {
    ++loops;
    TransportReactions::LoopEndReached(engine);
  }
  std::atomic<int32_t> wakes{0};
  int32_t ends = 0;
  int32_t loops = 0;
};

class AudioEngineTest : public MixerFixture {
 protected:
  AudioEngineTest() {
    {
      std::lock_guard lock(doc.mixingLock);
      engine.Mixer().Prepare(4096, kFrames);
      engine.Mixer().SetPoolFolder(folder.path());
    }
    doc.song.SetFollowCursor(false);  // no view to page
    engine.EnableProcessing(true);
    engine.SetReactions(&reactions);
    // Without a device the clock follows what has been rendered.
    doc.song.SetDeviceCounter([this] { return rendered; });
    for (int32_t track = 0; track < 12; ++track) doc.mixer.strips[static_cast<size_t>(track)].pan = 0;
    doc.mixer.strips[0].volume = 64;
    doc.mixer.strips[MixerState::kMasterStrip].volume = 64;
  }

  bool StartStream(int32_t clip, int64_t endBytes) {
    std::lock_guard lock(doc.mixingLock);
    return engine.Mixer().StartStream(clip, 0, 0, endBytes);
  }

  std::vector<int16_t> Render() {
    std::vector<int16_t> block(2 * kFrames, 0x5555);
    EXPECT_EQ(engine.Render(reinterpret_cast<uint8_t*>(block.data()), 4 * kFrames), 1);
    rendered += kFrames;
    return block;
  }

  NullWaveDriver driver;
  AudioEngine engine{doc, driver};
  CountingReactions reactions;
  uint32_t rendered = 0;
};

#ifndef NDEBUG
TEST_F(AudioEngineTest, TheThreadContractsAreChecked) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<int16_t> block(2 * kFrames);
  // The mixer runs only under the mixing lock; the transport never runs on an audio thread.
  EXPECT_DEATH(engine.Mixer().MixBlock(block.data(), 2 * kFrames), "mixingLock");
  EXPECT_DEATH(
      {
        const AudioThreadMark mark;
        engine.Stop();
      },
      "OnAudioThread");
  std::lock_guard lock(doc.mixingLock);
  engine.Mixer().MixBlock(block.data(), 2 * kFrames);
  EXPECT_DEATH(engine.Play(0), "mixingLock");  // it would wait for itself
}
#endif

TEST_F(AudioEngineTest, WhileProcessingIsDisabledBlocksAreSilentAndTimeStillPasses) {
  WriteConstantClip(1, 1000, 10000);
  ASSERT_TRUE(StartStream(1, 20000));
  engine.EnableProcessing(false);
  const std::vector<int16_t> block = Render();
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](int16_t s) { return s == 0; }));
  EXPECT_EQ(engine.AudioTick(), kFrames * 2);
  engine.EnableProcessing(true);
  EXPECT_EQ(Render()[0], 1000);  // the stream was not read meanwhile
  EXPECT_EQ(engine.AudioTick(), kFrames * 3);
}

TEST_F(AudioEngineTest, TheOutputVolumeScalesTheLiveBlocksAndFullVolumeLeavesThem) {
  WriteConstantClip(1, 1000, 10000);
  ASSERT_TRUE(StartStream(1, 20000));
  EXPECT_EQ(engine.OutputVolume(), AudioEngine::kFullOutputVolume);
  EXPECT_EQ(Render()[0], 1000);
  engine.SetOutputVolume(16);
  EXPECT_EQ(Render()[0], 250);
  engine.SetOutputVolume(-5);
  EXPECT_EQ(Render()[0], 0);
  engine.SetOutputVolume(99);
  EXPECT_EQ(engine.OutputVolume(), AudioEngine::kFullOutputVolume);
}

TEST_F(AudioEngineTest, CountInClicksEachBeatThenThePartStartsAtSampleZero) {
  // One bar of 4 beats at 120 bpm: 88 200 samples of count-in, a beat every 22 050.
  WriteRampClip(1, 30000);
  doc.arrangement.AddPart(0, 1, 0, 0);
  doc.metronome.metroType = Metronome::kBeep;
  doc.metronome.volume = 16;
  doc.metronome.countInBars = 1;
  doc.song.SetCountInBars(1);
  engine.Play(0);

  // Block, frame of the click's first sample (a beep starts at full negative amplitude).
  const struct { int32_t block, frame; } kClicks[] = {{0, 0}, {43, 34}, {86, 68}, {129, 102}, {172, 136}};
  std::vector<std::vector<int16_t>> blocks;
  for (int32_t n = 0; n < 216; ++n) blocks.push_back(Render());
  for (const auto& click : kClicks) {
    const std::vector<int16_t>& block = blocks[static_cast<size_t>(click.block)];
    EXPECT_EQ(block[2 * click.frame], -8000) << click.block;  // 32000 x 16 / 64
    EXPECT_EQ(block[2 * click.frame + 1], -8000) << click.block;
    if (click.frame > 0) {
      EXPECT_EQ(block[2 * click.frame - 2], 0) << click.block;
    }
  }
  // The part is not started inside the count-in's last block, but by the first block past sample 0.
  EXPECT_EQ(blocks[172][2 * 135], 0);
  EXPECT_EQ(blocks[180][0], 180 * kFrames - 88200);  // once the downbeat's click has ended
  // The count-in is over and the metronome is off: no click on beat 5 (frame 170 of block 215).
  EXPECT_EQ(blocks[215][2 * 170], static_cast<int16_t>(215 * kFrames - 88200 + 170));
}

TEST_F(AudioEngineTest, TheLoopEndJumpsBackOnceOnTheOwnersThread) {
  WriteRampClip(1, 100000);
  doc.arrangement.AddPart(0, 1, 0, 0);
  doc.song.SetLoopPoints(0, 1920);  // one bar
  engine.Play(0);
  EXPECT_TRUE(doc.song.LoopEnabled());
  // Tick 1905 is reached after about 171 blocks; the render thread only reports it.
  for (int32_t n = 0; n < 180; ++n) Render();
  EXPECT_GE(doc.song.CurrentTick(), 1905);
  EXPECT_EQ(reactions.wakes, 1);
  engine.ServiceTransport();
  EXPECT_EQ(reactions.loops, 1);
  EXPECT_EQ(doc.song.CurrentTick(), 0);
  EXPECT_EQ(engine.MixerSamplePosition(), 0);
  EXPECT_EQ(Render()[0], 0);  // the part starts over from its first sample
  EXPECT_EQ(engine.GetState(), AudioEngine::kPlaying);
}

TEST_F(AudioEngineTest, RewindingToTheStartStopsTheTransport) {
  WriteConstantClip(1, 1000, 100000);
  ASSERT_TRUE(StartStream(1, 200000));
  engine.Locate(250);
  engine.Wind(SongPosition::kWindRewind);
  EXPECT_EQ(engine.GetState(), AudioEngine::kRewind);
  Render();
  Render();
  EXPECT_EQ(doc.song.CurrentTick(), 50);
  EXPECT_EQ(reactions.wakes, 0);
  Render();
  engine.ServiceTransport();
  EXPECT_EQ(reactions.ends, 1);
  EXPECT_EQ(doc.song.CurrentTick(), 0);
  EXPECT_EQ(engine.GetState(), AudioEngine::kStopped);
  EXPECT_EQ(engine.Mixer().ActiveStreams(), 0);
}

TEST_F(AudioEngineTest, FastForwardStopsPlaybackAndPlayStartsFromTheWoundPosition) {
  WriteConstantClip(1, 1000, 100000);
  doc.arrangement.AddPart(0, 1, 0, 0);
  engine.Play(0);
  for (int32_t n = 0; n < 4; ++n) Render();
  engine.Wind(SongPosition::kWindFastForward);
  EXPECT_EQ(engine.GetState(), AudioEngine::kFastForward);
  EXPECT_FALSE(doc.song.Playing());
  EXPECT_EQ(engine.Mixer().ActiveStreams(), 0);
  const int32_t from = doc.song.CurrentTick();
  for (int32_t n = 0; n < 5; ++n) EXPECT_EQ(Render()[0], 0);  // winding is silent
  EXPECT_EQ(doc.song.CurrentTick(), from + 500);
  engine.Play(doc.song.CurrentTick());
  EXPECT_EQ(engine.GetState(), AudioEngine::kPlaying);
  EXPECT_EQ(doc.song.Wind(), SongPosition::kWindNone);
  EXPECT_EQ(doc.song.CurrentTick(), from + 500);
}

TEST_F(AudioEngineTest, FastForwardStopsAtTheSongLengthLimit) {
  engine.Locate(doc.song.MaximumLength() - 150);
  engine.Wind(SongPosition::kWindFastForward);
  Render();
  Render();
  Render();
  engine.ServiceTransport();
  EXPECT_EQ(reactions.ends, 1);
  EXPECT_EQ(doc.song.CurrentTick(), doc.song.MaximumLength());
  EXPECT_EQ(engine.GetState(), AudioEngine::kStopped);
  EXPECT_EQ(doc.song.Wind(), SongPosition::kWindNone);
}

// The render thread's share of the transport: playing (streams opened as parts start), reporting loop ends
// while the owner jumps back, and winding both ways until the rewind stops at the start.
TEST_F(AudioEngineTest, RenderingAllocatesNothingWhilePlayingLoopingAndWinding) {
#ifndef VANTREL_ALLOCATION_HOOKS
  GTEST_SKIP() << "allocations are counted through the sanitizers' hooks";
#else
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreRelease) != 0;
  ASSERT_TRUE(installed);
  WriteConstantClip(1, 1000, 100000);
  doc.arrangement.AddPart(0, 1, 0, 0);
  doc.arrangement.AddPart(1, 1, 960, 0);
  doc.song.SetLoopPoints(0, 1920);
  std::vector<int16_t> block(2 * kFrames);
  const auto render = [&](int32_t blocks) {
    for (int32_t n = 0; n < blocks; ++n) {
      countAllocations = true;
      engine.Render(reinterpret_cast<uint8_t*>(block.data()), 4 * kFrames);
      countAllocations = false;
      rendered += kFrames;
      engine.ServiceTransport();
    }
  };
  engine.Play(0);
  render(400);
  EXPECT_GE(reactions.loops, 2);
  engine.Wind(SongPosition::kWindFastForward);
  render(20);
  engine.Wind(SongPosition::kWindRewind);
  render(40);
  EXPECT_EQ(reactions.ends, 1);
  EXPECT_EQ(countedAllocations.load(), 0);
#endif
}

TEST_F(AudioEngineTest, StopClosesEveryStreamAndPlayWhilePlayingChangesNothing) {
  WriteConstantClip(1, 1000, 100000);
  doc.arrangement.AddPart(0, 1, 0, 0);
  engine.Play(0);
  for (int32_t n = 0; n < 10; ++n) Render();
  const int64_t position = engine.MixerSamplePosition();
  engine.Play(0);
  EXPECT_EQ(engine.MixerSamplePosition(), position);
  EXPECT_EQ(engine.Mixer().ActiveStreams(), 1);
  engine.Stop();
  EXPECT_EQ(engine.Mixer().ActiveStreams(), 0);
  EXPECT_FALSE(doc.song.Playing());
  EXPECT_EQ(Render()[0], 0);
}

// The real device threads: the song clock follows the output device and the mix comes back through the
// loopback input.
TEST(AudioEngineDevices, PlaysThroughTheDriverAndTheClockFollowsTheDevice) {
  TempFolder folder;
  Document doc;
  doc.pool.ChangeFolder(folder.path(), false);
  {
    FileHandle file = OpenSampleFile(PoolFilePath(folder.path(), PoolFileKind::kSamples, 1), "wb", 0);
    ASSERT_TRUE(file);
    const std::vector<int16_t> samples(44100 * 4, 4000);
    ASSERT_EQ(WriteClipSamples(file.get(), samples.data(), samples.size()), samples.size());
    ASSERT_EQ(FinishSampleFile(std::move(file)), 0);
  }
  doc.arrangement.AddPart(0, 1, 0, 0);

  LoopbackWaveDriver driver(256, 4.0);
  AudioEngine engine(doc, driver);
  ASSERT_TRUE(engine.StartDevices(BufferSettings{2048, 8}, CacheSettings{}));
  engine.Recorder().SetMonitor(true);
  engine.EnableProcessing(true);
  engine.Play(0);
  EXPECT_TRUE(WaitUntil([&] { return doc.song.CurrentTick() > 960; }));
  // 4000 through the default fader (48), centre pan and master (48) is 1125 on both sides, which the
  // loopback input takes; the input peak decays by a quarter each block after it is measured.
  EXPECT_TRUE(WaitUntil([&] { return engine.Recorder().InputPeak() == 1125 * 3 / 4; }));
  engine.Stop();
  engine.StopDevices();
  EXPECT_GT(engine.AudioTick(), 0);
}

}  // namespace
