#include "audio/recording_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "audio/audio_engine.h"
#include "foundation/op_result.h"
#include "platform/null_wave_driver.h"
#include "pool/thumbnail_file.h"
#include "tests/audio/mixer_fixture.h"
#include "tests/support/wait_until.h"

namespace {

constexpr int32_t kBlock = 512;

class RecordingPathTest : public MixerFixture {
 protected:
  RecordingPathTest() { engine.EnableProcessing(true); }
  ~RecordingPathTest() override { FailFileWriteAfter(-1); }

  // Feeds one input block as the input device thread would; sample i of the whole input holds `next + i`.
  void Feed(int32_t count = kBlock) {
    std::vector<int16_t> block(static_cast<size_t>(count));
    std::iota(block.begin(), block.end(), next);
    next = static_cast<int16_t>(next + count);
    engine.Recorder().Capture(block.data(), count, engine.ProcessingEnabled(),
                              engine.GetState() == AudioEngine::kPaused);
  }

  std::vector<int16_t> ClipSamples(int32_t clip) const {
    const std::string bytes = ReadBytes(PoolFilePath(folder.path(), PoolFileKind::kSamples, clip));
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
  }

  NullWaveDriver driver;
  AudioEngine engine{doc, driver};
  int16_t next = 1;
};

TEST_F(RecordingPathTest, InputLevelAppliesOnlyWhileMonitoring) {
  const struct {
    int32_t decibels;
    bool monitor;
    int16_t in, out;
    int32_t peak;
  } kCases[] = {
      {6, true, 20000, 32767, 32767},  // gain 510.8 used as 510: 39843, saturated
      {6, true, -100, -200, 0},       {0, true, 20000, 20000, 20000},
      {0, false, 20000, 20000, 0},    {-6, true, 20000, 10000, 10000},
  };
  for (const auto& c : kCases) {
    RecordingPath path(doc);
    path.SetInputLevel(c.decibels);
    path.SetMonitor(c.monitor);
    int16_t samples[2] = {c.in, 0};
    path.Capture(samples, 2, false, false);
    EXPECT_EQ(samples[0], c.out) << c.decibels << " dB";
    EXPECT_EQ(path.InputPeak(), c.peak) << c.decibels << " dB";
  }
  RecordingPath path(doc);
  path.SetInputLevel(6);
  EXPECT_NEAR(path.InputGain(), 510.8, 0.05);
}

TEST_F(RecordingPathTest, TheSkipCountDropsInputAcrossBlocks) {
  ASSERT_EQ(engine.BeginRecording(1, 0, 0, 1000), kOpSuccess);
  for (int n = 0; n < 3; ++n) Feed();
  engine.Stop();
  // The first block and 488 samples of the second are dropped: the clip begins with sample 1001.
  const std::vector<int16_t> samples = ClipSamples(1);
  ASSERT_EQ(samples.size(), 3u * kBlock - 1000);
  EXPECT_EQ(samples[0], 1001);
  EXPECT_EQ(samples[23], 1024);
  EXPECT_EQ(samples[24], 1025);
}

TEST_F(RecordingPathTest, StartingSkipsTheLatencyAndTheCountIn) {
  // Two bars of 4/4 at 120 bpm are 4 s; 100 ms of latency are 96 ticks, 4410 samples.
  const struct {
    int32_t latencyMs, countInBars;
    int64_t skip;
  } kCases[] = {{0, 2, 176400}, {100, 0, 4410}, {100, 1, 88200 + 4410}};
  for (const auto& c : kCases) {
    doc.song.SetLatencyMs(c.latencyMs);
    ASSERT_EQ(engine.StartRecording(2, c.countInBars), kOpSuccess);
    EXPECT_EQ(engine.Recorder().SkipCount(), c.skip) << c.latencyMs << " ms, " << c.countInBars << " bars";
    EXPECT_EQ(engine.GetState(), AudioEngine::kRecording);
    EXPECT_FALSE(doc.song.LoopEnabled());
    EXPECT_EQ(engine.Mixer().recording, 1);
    engine.Stop();
  }
}

TEST_F(RecordingPathTest, TheRecordedPartGrowsAndTheWaveformIsBuilt) {
  doc.song.SetLatencyMs(0);
  ASSERT_EQ(engine.StartRecording(0, 0), kOpSuccess);
  const int32_t clip = engine.Mixer().recordingClip;
  const ThumbnailEntryPtr entry = doc.thumbnails.Find(clip);
  ASSERT_TRUE(entry);
  Feed(1000);
  // The input thread only counts; the owner's tick grows the part. 1000 samples at 120 bpm are 22 ticks
  // (rounded); one window of 512 is complete, the rest waits.
  EXPECT_EQ(engine.Recorder().RecordedSampleCount(), 1000);
  EXPECT_EQ(doc.arrangement.Part(doc.arrangement.FindPartOfClip(clip)).length, 0u);
  engine.GrowRecordedPart();
  EXPECT_EQ(doc.arrangement.Part(doc.arrangement.FindPartOfClip(clip)).length, 22u);
  // A pixel column at 16 pixels a beat is 30 ticks, 1378 samples: two windows.
  EXPECT_EQ(entry->ColumnCount(), 0);
  Feed(100);
  EXPECT_EQ(entry->ColumnCount(), 1);
  // Window 1 holds 1..512 and window 2 513..1024: the column's extremes are 1024 and 1, their top bytes.
  EXPECT_EQ(entry->Maximum(0), 1024 >> 8);
  EXPECT_EQ(entry->Minimum(0), 0);
  engine.Stop();
  const std::string pairs = ReadBytes(PoolFilePath(folder.path(), PoolFileKind::kThumbnail, clip));
  ASSERT_EQ(pairs.size(), 4u);  // two complete windows of the 1100 samples
  EXPECT_EQ(pairs[0], 0);       // minimum 1 >> 8
  EXPECT_EQ(pairs[1], 512 >> 8);
  EXPECT_EQ(pairs[3], 1024 >> 8);
}

TEST_F(RecordingPathTest, RecordInsertsRunOnEveryBlock) {
  auto* insert =
      static_cast<CountingEffect*>(doc.effects.ReplaceEffect(BusSlot{EffectSlots::kAuxBuses + 1}, 1));
  Feed();
  ASSERT_EQ(engine.BeginRecording(1, 0, 0, 0), kOpSuccess);
  Feed();
  engine.Stop();
  EXPECT_EQ(insert->blockCalls, 2);
  EXPECT_EQ(ClipSamples(1)[10], (kBlock + 11) / 2);  // the insert halves what is recorded
}

TEST_F(RecordingPathTest, PauseAndResumeContinueTheSameClipWithoutAGap) {
  doc.song.SetLatencyMs(0);
  ASSERT_EQ(engine.StartRecording(0, 0), kOpSuccess);
  const int32_t clip = engine.Mixer().recordingClip;
  const int32_t partStart = doc.arrangement.Part(doc.arrangement.FindPartOfClip(clip)).start;
  Feed();
  Feed();
  ASSERT_TRUE(engine.Pause());
  EXPECT_EQ(engine.GetState(), AudioEngine::kPaused);
  Feed();  // paused: not written
  ASSERT_TRUE(engine.Pause());
  EXPECT_EQ(engine.GetState(), AudioEngine::kRecording);
  // The song goes on from the end of what was recorded.
  EXPECT_EQ(doc.song.PlayStartTick(), partStart + doc.song.SamplesToTicks(2 * kBlock));
  Feed();
  engine.Stop();
  const std::vector<int16_t> samples = ClipSamples(clip);
  ASSERT_EQ(samples.size(), 3u * kBlock);
  EXPECT_EQ(samples[2 * kBlock - 1], 2 * kBlock);
  EXPECT_EQ(samples[2 * kBlock], 3 * kBlock + 1);
  EXPECT_EQ(doc.arrangement.Part(doc.arrangement.FindPartOfClip(clip)).start, partStart);
  EXPECT_FALSE(engine.Pause());  // stopped: refused
}

TEST_F(RecordingPathTest, AWriteErrorStopsTheRecordingWithEverythingWrittenKept) {
  // The clip's file has a large stream buffer; the failing write is the fourth block's.
  ASSERT_EQ(engine.BeginRecording(1, 0, 0, 0), kOpSuccess);
  const int32_t before = static_cast<int32_t>(engine.RecordedSamples());
  FailFileWriteAfter(3);
  for (int n = 0; n < 6; ++n) Feed();
  EXPECT_EQ(engine.CheckRecording(1 << 20), AudioEngine::RecordingStop::kWriteError);
  EXPECT_EQ(engine.GetState(), AudioEngine::kStopped);
  EXPECT_EQ(doc.pool.Recording(), nullptr);
  const std::vector<int16_t> samples = ClipSamples(1);
  // The three blocks before the failure, whole, and the header says so.
  ASSERT_GE(samples.size(), 3u * kBlock);
  for (int32_t i = 0; i < 3 * kBlock; ++i) ASSERT_EQ(samples[static_cast<size_t>(i)], i + 1);
  EXPECT_EQ(ClipSampleCount(folder.path(), 1), static_cast<int32_t>(samples.size()));
  EXPECT_EQ(before, 0);
  EXPECT_EQ(engine.CheckRecording(1 << 20), AudioEngine::RecordingStop::kNone);  // the flag was taken
}

TEST_F(RecordingPathTest, LowSpaceStopsARecordingAndOnlyARecording) {
  const struct {
    int64_t freeKb;
    bool recording;
    AudioEngine::RecordingStop stop;
  } kCases[] = {{3071, true, AudioEngine::RecordingStop::kLowSpace},
                {3072, true, AudioEngine::RecordingStop::kNone},
                {0, false, AudioEngine::RecordingStop::kNone}};
  for (const auto& c : kCases) {
    if (c.recording) {
      ASSERT_EQ(engine.StartRecording(0, 0), kOpSuccess);
    }
    EXPECT_EQ(engine.CheckRecording(c.freeKb), c.stop) << c.freeKb;
    EXPECT_EQ(engine.GetState() == AudioEngine::kRecording,
              c.recording && c.stop == AudioEngine::RecordingStop::kNone);
    engine.Stop();
  }
}

TEST_F(RecordingPathTest, AKilledRecordingLosesAtMostAQuarterSecondAndReopensWhole) {
  doc.song.SetLatencyMs(0);
  ASSERT_EQ(engine.StartRecording(0, 0), kOpSuccess);
  const std::string path = PoolFilePath(folder.path(), PoolFileKind::kSamples, engine.Mixer().recordingClip);
  // What is in the file at any moment is what a kill -9 leaves; the stream's buffer dies with the process.
  int64_t mostLost = 0;
  for (int32_t block = 0; block < 5 * 44100 / kBlock; ++block) {
    Feed();
    const int64_t onDisk = (FileSize(path) - 44) / 2;
    mostLost = std::max(mostLost, engine.Recorder().RecordedSampleCount() - onDisk);
  }
  EXPECT_LE(mostLost, RecordingPath::kCheckpointSamples + kBlock);
  EXPECT_GT(mostLost, 0);  // the buffer is not flushed on every block
  // The header's data size describes the samples up to the last checkpoint, so the clip opens even before
  // any repair; its RIFF size marks it unfinished until the recording ends.
  const std::string bytes = ReadBytes(path);
  uint32_t riff = 0, described = 0;
  memcpy(&riff, bytes.data() + 4, 4);
  memcpy(&described, bytes.data() + 40, 4);
  EXPECT_EQ(riff, kUnfinishedRiffSize);
  EXPECT_GT(described, 2 * (engine.Recorder().RecordedSampleCount() - RecordingPath::kCheckpointSamples));
  EXPECT_LE(described, bytes.size() - 44);
  engine.Stop();
  memcpy(&riff, ReadBytes(path).data() + 4, 4);
  EXPECT_EQ(riff, FileSize(path) - 8);
}

TEST_F(RecordingPathTest, NoRecordingWhileTheProjectsPoolFolderIsMissing) {
  doc.arrangement.AddPart(0, 1, 0, 480);  // clip 1 lives in the missing folder
  doc.pool.ChangeFolder(folder / "Moved", false);
  EXPECT_EQ(engine.StartRecording(2, 0), kOpPoolFolderMissing);
  EXPECT_EQ(engine.GetState(), AudioEngine::kStopped);
  EXPECT_EQ(doc.arrangement.PartCount(), 1);
  EXPECT_TRUE(ListFolder(doc.pool.Folder(), "S*.WAV").empty());

  doc.pool.ChangeFolder(folder.path(), false);  // the user chooses a folder
  ASSERT_EQ(engine.StartRecording(2, 0), kOpSuccess);
  EXPECT_EQ(engine.Mixer().recordingClip, 2);  // never the number the old part names
  engine.Stop();
}

TEST_F(RecordingPathTest, ARecordingShorterThanHalfATickLeavesNothing) {
  ASSERT_EQ(engine.StartRecording(0, 0), kOpSuccess);
  const int32_t clip = engine.Mixer().recordingClip;
  Feed(10);
  engine.Stop();
  EXPECT_FALSE(PathExists(PoolFilePath(folder.path(), PoolFileKind::kSamples, clip)));
  EXPECT_FALSE(PathExists(PoolFilePath(folder.path(), PoolFileKind::kThumbnail, clip)));
  EXPECT_EQ(doc.arrangement.PartCount(), 0);
  EXPECT_EQ(doc.pool.NextFreeNumber(), clip);
}

}  // namespace

namespace {

// The machine going to sleep in the middle of a recording: the transport stops, the clip is finished with
// what was recorded, and the devices start again after the wake.
TEST(RecordingAcrossSleep, ASleepFinishesTheClipAndTheWakeRestartsTheDevices) {
  TempFolder folder;
  Document doc;
  doc.pool.ChangeFolder(folder.path(), false);
  NullWaveDriver driver(8.0);
  AudioEngine engine(doc, driver);
  ASSERT_TRUE(engine.StartDevices(BufferSettings{2048, 8}, CacheSettings{}));
  engine.EnableProcessing(true);
  doc.song.SetLatencyMs(0);
  ASSERT_EQ(engine.StartRecording(0, 0), kOpSuccess);
  const int32_t clip = engine.Mixer().recordingClip;
  ASSERT_TRUE(WaitUntil([&] { return engine.RecordedSamples() > 44100; }));

  engine.Suspend();
  EXPECT_EQ(engine.GetState(), AudioEngine::kStopped);
  EXPECT_FALSE(engine.Output().Running());
  EXPECT_FALSE(engine.Input().Running());
  EXPECT_EQ(doc.pool.Recording(), nullptr);
  const int32_t samples = ClipSampleCount(folder.path(), clip);
  EXPECT_GT(samples, 44100);
  EXPECT_EQ(FileSize(PoolFilePath(folder.path(), PoolFileKind::kSamples, clip)), 44 + 2 * int64_t{samples});
  const int32_t part = doc.arrangement.FindPartOfClip(clip);
  ASSERT_GE(part, 0);
  EXPECT_EQ(doc.arrangement.Part(part).length, static_cast<uint32_t>(doc.song.SamplesToTicks(samples)));

  ASSERT_TRUE(engine.Resume());
  EXPECT_TRUE(engine.Output().Running());
  const int32_t tick = engine.AudioTick();
  EXPECT_TRUE(WaitUntil([&] { return engine.AudioTick() != tick; }));
  engine.StopDevices();
}

}  // namespace
