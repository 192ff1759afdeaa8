#include "audio/latency_calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/audio_engine.h"
#include "audio/latency.h"
#include "foundation/op_result.h"
#include "platform/loopback_wave_driver.h"
#include "tests/audio/mixer_fixture.h"
#include "tests/support/wait_until.h"

namespace {

constexpr BufferSettings kBuffers{2048, 8};  // 512 frames each, 4096 frames in the output ring
constexpr CalibrationTiming kQuick{150, 10, 10};

class Runs : public CalibrationProgress {
 public:
  void RunDone(int32_t run) override { last = run; }
  int32_t last = 0;
};

class LatencyCalibrationTest : public MixerFixture {
 protected:
  ~LatencyCalibrationTest() override { SetLatencyFrames(kDefaultLatencyFrames); }

  CalibrationResult Calibrate(WaveDriver& driver) {
    AudioEngine engine(doc, driver);
    EXPECT_TRUE(engine.StartDevices(kBuffers, CacheSettings{}));
    engine.EnableProcessing(true);
    Runs runs;
    const CalibrationResult result = CalibrateLatency(engine, runs, kQuick);
    engine.StopDevices();
    EXPECT_EQ(runs.last, CalibrationResult::kRuns);
    return result;
  }
};

TEST_F(LatencyCalibrationTest, MeasuresTheLoopbackDelayPlusTheOutputRing) {
  for (uint32_t delay : {0u, 1000u, 5000u}) {
    LoopbackWaveDriver driver(delay, 8.0);
    const CalibrationResult result = Calibrate(driver);
    ASSERT_TRUE(result.succeeded) << delay;
    ASSERT_EQ(result.measurements.size(), 10u);
    // The stored latency is the delay plus the output ring it waited behind, within one device buffer. A
    // run never measures less; on a busy machine a run may see its click late (seen: three blocks and a
    // sample), which the smallest measurement absorbs, so a late run is only bounded by the output ring.
    const int64_t expected = delay + 8 * 512;
    EXPECT_LE(std::abs(result.latencyFrames - expected), 512) << delay;
    for (int64_t measurement : result.measurements) {
      EXPECT_GE(measurement, expected - 512) << delay;
      EXPECT_LE(measurement, expected + 8 * 512) << delay;
    }
    EXPECT_EQ(LatencyFrames(), result.latencyFrames);
    EXPECT_EQ(doc.song.LatencyMs(), result.latencyFrames * 1000 / 44100);
    EXPECT_EQ(NoticeFor(result).title, std::string("Calibration Complete"));
    // The runs' clip is gone, and the pool's numbering was never touched.
    EXPECT_EQ(doc.arrangement.PartCount(), 0);
    EXPECT_FALSE(PathExists(PoolFilePath(folder.path(), PoolFileKind::kSamples, 1000)));
    EXPECT_EQ(doc.pool.NextNumber(), 1);
  }
}

TEST_F(LatencyCalibrationTest, NoClickBackFailsAndKeepsTheLatency) {
  SetLatencyFrames(1234);
  NullWaveDriver silent(8.0);
  const CalibrationResult result = Calibrate(silent);
  EXPECT_FALSE(result.succeeded);
  EXPECT_TRUE(result.measurements.empty());
  EXPECT_EQ(LatencyFrames(), 1234);
  const CalibrationNotice notice = NoticeFor(result);
  EXPECT_EQ(notice.title, std::string("Calibration Failed!"));
  EXPECT_EQ(notice.text, "Please ensure the master volume is turned up and no headphones are connected.");
}

TEST(CalibrationNoticeText, GivesTheLatencyInMilliseconds) {
  CalibrationResult result;
  result.succeeded = true;
  result.latencyFrames = 14980;
  result.milliseconds = 339;
  EXPECT_EQ(NoticeFor(result).text,
            "The audio latency for this device has been calculated as #000080339ms#000000.\r\rYou can modify "
            "this setting at any time from the Audio Setup dialog.");
}

}  // namespace

namespace {

// A click track on track 0 (a burst every half second from sample 11025), recorded back through the
// loopback onto track 1 with the calibrated latency: the recorded clicks fall where the played ones are.
TEST_F(LatencyCalibrationTest, RecordingsLineUpWithThePlaybackTheyWereMadeAgainst) {
  std::vector<int16_t> clicks(44100 * 3, 0);
  for (size_t at = 11025; at + 64 < clicks.size(); at += 22050) std::fill_n(clicks.begin() + at, 64, 32000);
  WriteClip(1, clicks);
  doc.arrangement.AddPart(0, 1, 0, doc.song.SamplesToTicks(44100 * 3));
  doc.mixer.strips[0].volume = 64;
  doc.mixer.strips[MixerState::kMasterStrip].volume = 64;

  // At twice real time and with the default ring: a device thread that wakes a ring's length late drops
  // or repeats a block and moves the playback against the recording, so the rings must outlast the
  // scheduling of a busy machine.
  LoopbackWaveDriver driver(3000, 2.0);
  AudioEngine engine(doc, driver);
  ASSERT_TRUE(engine.StartDevices(BufferSettings{}, CacheSettings{}));
  engine.EnableProcessing(true);
  Runs runs;
  ASSERT_TRUE(CalibrateLatency(engine, runs, {300, 10, 10}).succeeded);
  for (int32_t countIn : {0, 1}) {
    engine.Locate(0);
    ASSERT_EQ(engine.StartRecording(1, countIn), kOpSuccess);
    const int32_t clip = engine.Mixer().recordingClip;
    ASSERT_TRUE(WaitUntil([&] { return engine.RecordedSamples() > 44100 * 2; }));
    engine.Stop();

    const std::string bytes = ReadBytes(PoolFilePath(folder.path(), PoolFileKind::kSamples, clip));
    std::vector<int16_t> recorded((bytes.size() - 44) / 2);
    memcpy(recorded.data(), bytes.data() + 44, recorded.size() * 2);
    for (size_t click = 11025; click < 44100 * 2; click += 22050) {
      size_t heard = click - 200;
      while (heard < click + 200 && std::abs(recorded[heard]) < 10000) ++heard;
      // 2 ms; the latency is rounded to milliseconds and then to ticks on its way to the skip count.
      EXPECT_LE(std::abs(static_cast<int64_t>(heard) - static_cast<int64_t>(click)), 88)
          << "count-in " << countIn << ", click at " << click << " heard at " << heard;
    }
    engine.DeleteClip(clip);
  }
  engine.StopDevices();
}

}  // namespace
