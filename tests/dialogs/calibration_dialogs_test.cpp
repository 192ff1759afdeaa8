// The audio calibration, audio setup and speed test dialogs on the headless screen, over real devices (the
// loopback driver hears its own clicks, the silent one nothing) and a pool in a temporary folder.
#include "dialogs/calibration_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "audio/latency.h"
#include "dialogs/speed_test_dialog.h"
#include "platform/files.h"
#include "platform/loopback_wave_driver.h"
#include "platform/null_wave_driver.h"
#include "project/document.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_harness.h"
#include "ui/modal_dialog.h"

namespace {

// The 4096 frames over 8 buffers make 512 frames a buffer, the unit behind the expected latency
// and its tolerance in the first test.
constexpr BufferSettings kBuffers{2048, 8};  // 4096 frames in the output ring
constexpr CalibrationTiming kQuick{150, 10, 10};

// Each test queues its input, or hands steps to a script, before calling the dialog, because that
// call returns only once the dialog has ended. Tests whose dialog takes the engine call Start
// first.
class CalibrationDialogsTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    doc.pool.ChangeFolder(pool.path(), false);
  }
  void TearDown() override {
    // The speed test never calls Start, so there may be no engine to stop.
    if (engine) engine->StopDevices();
    // The latency is program-wide state that outlives the fixture; without this reset a value set
    // here would reach later tests.
    SetLatencyFrames(kDefaultLatencyFrames);
    HeadlessScreen::TearDown();
  }
  void Start(std::unique_ptr<WaveDriver> chosen) {
    driver = std::move(chosen);
    engine = std::make_unique<AudioEngine>(doc, *driver);
    ASSERT_TRUE(engine->StartDevices(kBuffers, CacheSettings{}));
    engine->EnableProcessing(true);
  }
  void Enter() {
    Key(kMsgKeyDown, kKeyReturn);
    Key(kMsgKeyUp, kKeyReturn);
  }
  Rect SetupArea() { return CentredRect(display, kCalibrationWidth, kAudioSetupHeight); }

  TempFolder pool;
  Document doc;
  // The engine works on the document and the driver, so it is declared after both: members are
  // destroyed in reverse order and the engine goes first.
  std::unique_ptr<WaveDriver> driver;
  std::unique_ptr<AudioEngine> engine;
  ApplicationSettings settings;
};

TEST_F(CalibrationDialogsTest, ACalibrationThatHearsItsClicksStoresTheLatencyAndCloses) {
  Start(std::make_unique<LoopbackWaveDriver>(3000, 8.0));
  DialogScript script(time);
  // The second step waits for the program to fall idle again, so Enter reaches the notice rather
  // than the dialog beneath it.
  script.Then([&] { TapWidget(kCalibrationCalibrate); }).Then([&] { Enter(); });  // the "Complete" notice
  EXPECT_EQ(CalibrationDialog(&display, window, *engine, settings, kQuick), kCalibrationCalibrate);
  EXPECT_EQ(settings.calibrated, 1);
  // The loopback delay plus the full output ring gives 3000 + 4096 = 7096 frames; anything from
  // 6584 to 7608 passes, one buffer either way.
  EXPECT_LE(std::abs(settings.latency - (3000 + 8 * 512)), 512);
  // Integer division truncates: 7096 frames would give 160 ms.
  EXPECT_EQ(settings.latencyMilliseconds, settings.latency * 1000 / 44100);
  EXPECT_EQ(LatencyFrames(), settings.latency);
}

TEST_F(CalibrationDialogsTest, ACalibrationThatHearsNothingFailsAndStaysOpen) {
  Start(std::make_unique<NullWaveDriver>(8.0));
  // The flag and the latency start at values a failure must treat differently: the flag is
  // cleared, the 1234 frames stay in force.
  settings.calibrated = 1;
  SetLatencyFrames(1234);
  DialogScript script(time);
  script.Then([&] { TapWidget(kCalibrationCalibrate); })
      .Then([&] { Enter(); })  // "Calibration Failed!"
      .Then([&] { TapWidget(kCalibrationCancel); });
  EXPECT_EQ(CalibrationDialog(&display, window, *engine, settings, kQuick), kCalibrationCancel);
  EXPECT_EQ(settings.calibrated, 0);
  EXPECT_EQ(LatencyFrames(), 1234);
}

TEST_F(CalibrationDialogsTest, AudioSetupSetsTheOutputVolumeAndALatencyOfZeroCountsAsCalibrated) {
  Start(std::make_unique<NullWaveDriver>(8.0));
  const Rect area = SetupArea();
  // The volume slider's thumb from its start at full volume to the left end; the knob turned all the way down.
  Pen(kMsgPenDown, area.right - 14, area.top + 55);
  // The drag runs 20 pixels past the dialog's edge, so the slider ends at its limit whatever the
  // thumb's exact width.
  Pen(kMsgPenMove, area.left - 20, area.top + 55);
  Pen(kMsgPenUp, area.left - 20, area.top + 55);
  const int32_t knob = 39;
  const Point centre{area.right - 20 - knob / 2, area.top + 95 + knob / 2};
  Pen(kMsgPenDown, centre.x, centre.y);
  // Far more travel than the knob needs, so it stops at its minimum of 0.
  Pen(kMsgPenMove, centre.x - 300, centre.y + 300);
  Pen(kMsgPenUp, centre.x - 300, centre.y + 300);
  TapWidget(kAudioSetupDone);
  EXPECT_EQ(AudioSetupDialog(&display, window, *engine, settings), kAudioSetupDone);
  EXPECT_EQ(engine->OutputVolume(), 0);
  EXPECT_EQ(settings.latency, 0);
  EXPECT_EQ(settings.calibrated, 1);
  EXPECT_EQ(LatencyFrames(), 0);
}

TEST_F(CalibrationDialogsTest, TheSpeedTestShowsItsResultsOrRefusesWithTooLittleSpace) {
  const SpeedTestInputs inputs{.poolFolder = pool.path(), .freeKiB = 1 << 20};
  SurfacePtr before;
  int drawn = 0;
  DialogScript script(time);
  script.Then([&] { window.Post(kMsgSnapshot); })
      .Then([&] {
        before = CloneSurface(Snapshot(), 0, 0);
        TapWidget(kSpeedTestBegin);
      })
      .Then([&] { window.Post(kMsgSnapshot); })
      .Then([&] {
        drawn = CountDifferingPixels(*before, Snapshot());  // the results notice over the dialog
        Enter();
      })
      .Then([&] { TapWidget(kSpeedTestDone); });
  EXPECT_EQ(SpeedTestDialog(&display, window, inputs), kSpeedTestDone);
  EXPECT_GT(drawn, 2000);
  EXPECT_TRUE(ListFolder(pool.path(), "*").empty());  // the test file is gone

  SpeedTestInputs full = inputs;
  full.freeKiB = SpeedTest::kRefusedFreeKiB;
  bool wrote = true;
  // The first run used up the earlier steps, so the same script carries on with these.
  script.Then([&] { TapWidget(kSpeedTestBegin); })
      .Then([&] {
        // Looked up while the refusal is still showing; `wrote` starts as true, so a step that
        // never ran would fail the test.
        wrote = PathExists(pool / SpeedTest::kFileName);
        Enter();  // "You must have at least 4Mb ..."
      })
      .Then([&] { TapWidget(kSpeedTestDone); });
  EXPECT_EQ(SpeedTestDialog(&display, window, full), kSpeedTestDone);
  EXPECT_FALSE(wrote);
}

}  // namespace
