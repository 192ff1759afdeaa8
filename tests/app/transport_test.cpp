// The transport on the main screen: its buttons tapped at their places on the headless display, the keys
// beside them, and what the engine, the song position, the arrangement and the clip files make of them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "app/wave_editor_page.h"
#include "app/transport_bar.h"
#include "audio/latency_calibration.h"
#include "platform/files.h"
#include "platform/loopback_wave_driver.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "tests/app/main_screen_fixture.h"
#include "tests/support/wait_until.h"

namespace {

using Bar = TransportBar;

// A parent that keeps the bar's commands.
class BarParent : public TObject {
 public:
  // Only the low 16 bits of lparam are kept, as the button id. The answer is 1 for any event,
  // command or not.
  int32_t HandleMessage(uint32_t event, uintptr_t /*wparam*/, intptr_t lparam) override {
    if (event == kMsgCommand) commands.push_back(static_cast<uint16_t>(lparam));
    return 1;
  }
  std::vector<uint16_t> commands;
};

// The command list at the end is the full record: both presses of Pause send a command, the one
// that latches and the one that lets go, while the disabled Stop adds none.
TEST(TransportBar, GroupMembersReleaseEachOtherAndPauseLatches) {
  BarParent parent;
  Bar bar;
  parent.AddChild(&bar);
  bar.Press(Bar::kPlay);
  bar.Press(Bar::kPause);
  bar.Press(Bar::kRecord);  // the group's boundary is a member too: Play is released, Pause is not
  EXPECT_FALSE(bar.Pressed(Bar::kPlay));
  EXPECT_TRUE(bar.Pressed(Bar::kRecord));
  EXPECT_TRUE(bar.Pressed(Bar::kPause));
  bar.Press(Bar::kPause);
  EXPECT_FALSE(bar.Pressed(Bar::kPause));
  bar.Press(Bar::kFastForward);
  EXPECT_FALSE(bar.Pressed(Bar::kRecord));
  bar.SetDisabled(Bar::kStop, true);
  bar.Press(Bar::kStop);  // refused: no command, nothing released
  EXPECT_TRUE(bar.Pressed(Bar::kFastForward));
  EXPECT_EQ(parent.commands, (std::vector<uint16_t>{Bar::kPlay, Bar::kPause, Bar::kRecord, Bar::kPause,
                                                    Bar::kFastForward}));
  // The comparison is exact, so a lit, pressed or disabled bit left on Record after Fast Forward
  // released it would fail here too.
  EXPECT_EQ(bar.FlagsOf(Bar::kRecord), Bar::kGroupMember | Bar::kGroupBoundary);
  // The bar is a local declared after the parent and is destroyed first, so it is taken out of the
  // parent before either goes.
  parent.RemoveChildren();
}

// Drives the main screen's transport with no device thread. Press and Key act as the user, Feed
// plays the input device and Render the output device, and the song's clock reads the frames
// Render has counted. Time therefore stands still between calls, and positions can be checked to
// the tick. Tests call OpenSilent first; the loopback test at the end opens the app itself,
// because there real threads do the rendering and capturing.
class TransportTest : public MainScreenFixture {
 protected:
  // At 44100 Hz, 120 bpm and 480 ticks a beat, a block of 512 frames is about 11.1 ticks.
  static constexpr int32_t kFrames = 512;

  // The null driver's devices are not started: the test renders the blocks, and the song's clock follows
  // what it rendered.
  void OpenSilent() {
    Open();
    AudioEngine& engine = app->Engine();
    {
      // The mixer is prepared under the document's mixing lock, which the inner scope gives back
      // before audio processing is switched on.
      std::lock_guard lock(app->Doc().mixingLock);
      engine.Mixer().Prepare(4096, kFrames);
    }
    // From here the song position follows `rendered`. With a latency of 0 nothing is skipped at
    // the start of a take, so clip lengths can be compared exactly with what was fed.
    Song().SetDeviceCounter([this] { return rendered; });
    Song().SetLatencyMs(0);
    app->EnableAudioProcessing(true);
  }
  // Where each button sits, left to right.
  static int32_t ButtonX(uint16_t id) {
    // The order on the bar, which is not the order of the ids. The search below has no end check,
    // so the id must be one of these eight.
    constexpr uint16_t kOrder[] = {Bar::kRecord,      Bar::kGoToStart, Bar::kRewind, Bar::kStop,
                                   Bar::kPlay,        Bar::kFastForward, Bar::kGoToEnd, Bar::kPause};
    int32_t index = 0;
    while (kOrder[index] != id) ++index;
    // The middle of the button: Stop has index 3, so it is tapped at three and a half button
    // widths.
    return index * Bar::kButtonWidth + Bar::kButtonWidth / 2;
  }
  void Press(uint16_t id) { Tap(ButtonX(id), Bar::kTop + 15); }
  // The key goes straight to the app's event handler, not through the window's queue, so its
  // effect can be checked on the next line.
  void Key(uint32_t code) { app->HandleEvent(kMsgKeyDown, code, 0); }
  // One output block, then (unless told not to) the main loop answers the block events it raised.
  void Render(bool answer = true) {
    // Two 16-bit channels make 4 bytes a frame, hence 2 * kFrames values here and 4 * kFrames
    // bytes in the call.
    std::vector<int16_t> block(2 * kFrames);
    app->Engine().Render(reinterpret_cast<uint8_t*>(block.data()), 4 * kFrames);
    // The count moves on before the main loop runs, so handlers of the block's events already see
    // the position after the block. Passing false leaves those events waiting, for tests that look
    // at the state in between.
    rendered += kFrames;
    if (answer) Wait(0);
  }
  // One input block of a rising count, as the input device hands it over.
  void Feed() {
    std::vector<int16_t> block(kFrames);
    // The n-th sample fed, counted from 1, has the value n, so a clip's samples tell which input
    // they came from. Past 32767 the count wraps into the negative 16-bit range.
    std::iota(block.begin(), block.end(), next);
    next = static_cast<int16_t>(next + kFrames);
    AudioEngine& engine = app->Engine();
    // The block is mono and goes straight to the recorder. The last argument says whether the
    // engine is paused at this moment, which is how paused input is told from input to keep.
    engine.Recorder().Capture(block.data(), kFrames, true, engine.GetState() == AudioEngine::kPaused);
  }
  // Reads the file, not the engine's state, so the take must be finished first. The header is
  // skipped and the rest taken as 16-bit samples; a file shorter than the header would make the
  // unsigned size wrap.
  std::vector<int16_t> ClipSamples(int32_t clip) {
    const std::string bytes = ReadBytes(PoolFilePath(app->Pool().Folder(), PoolFileKind::kSamples, clip));
    std::vector<int16_t> samples((bytes.size() - kClipHeaderBytes) / 2);
    memcpy(samples.data(), bytes.data() + kClipHeaderBytes, samples.size() * 2);
    return samples;
  }
  Bar& Buttons() { return Screen().Transport().Bar(); }
  AudioEngine::State State() { return app->Engine().GetState(); }
  // The ids of the pressed buttons, in id order.
  std::vector<uint16_t> Pressed() {
    // Expected lists must follow id order too: Pause comes before Record, whichever was pressed
    // first.
    std::vector<uint16_t> ids;
    for (uint16_t id = Bar::kPlay; id <= Bar::kRecord; ++id)
      if (Buttons().Pressed(id)) ids.push_back(id);
    return ids;
  }

  uint32_t rendered = 0;
  int16_t next = 1;
};

// The digit in a row's name is the state before its last press: 0 stopped, 1 playing, 2 recording,
// 3 paused, 4 fast forward, 5 rewind. The earlier presses bring the engine there.
TEST_F(TransportTest, EveryRowOfTheStateTable) {
  struct Row {
    const char* name;
    std::vector<uint16_t> presses;
    AudioEngine::State state;
    std::vector<uint16_t> pressed;
  } rows[] = {
      {"0 Play", {Bar::kPlay}, AudioEngine::kPlaying, {Bar::kPlay}},
      {"0 Record", {Bar::kRecord}, AudioEngine::kRecording, {Bar::kRecord}},
      {"1 Play", {Bar::kPlay, Bar::kPlay}, AudioEngine::kPlaying, {Bar::kPlay}},
      {"1 Pause", {Bar::kPlay, Bar::kPause}, AudioEngine::kPaused, {Bar::kPlay, Bar::kPause}},
      {"2 Pause", {Bar::kRecord, Bar::kPause}, AudioEngine::kPaused, {Bar::kPause, Bar::kRecord}},
      {"3 Pause from 1", {Bar::kPlay, Bar::kPause, Bar::kPause}, AudioEngine::kPlaying, {Bar::kPlay}},
      {"3 Pause from 2", {Bar::kRecord, Bar::kPause, Bar::kPause}, AudioEngine::kRecording, {Bar::kRecord}},
      {"1 Stop", {Bar::kPlay, Bar::kStop}, AudioEngine::kStopped, {}},
      {"2 Stop", {Bar::kRecord, Bar::kStop}, AudioEngine::kStopped, {}},
      {"3 Stop", {Bar::kPlay, Bar::kPause, Bar::kStop}, AudioEngine::kStopped, {}},
      {"1 Record", {Bar::kPlay, Bar::kRecord}, AudioEngine::kRecording, {Bar::kRecord}},
      {"0 Rewind", {Bar::kRewind}, AudioEngine::kRewind, {Bar::kRewind}},
      {"1 Fast forward", {Bar::kPlay, Bar::kFastForward}, AudioEngine::kFastForward, {Bar::kFastForward}},
      {"3 Rewind", {Bar::kPlay, Bar::kPause, Bar::kRewind}, AudioEngine::kRewind, {Bar::kRewind}},
      {"4 Play", {Bar::kFastForward, Bar::kPlay}, AudioEngine::kPlaying, {Bar::kPlay}},
      {"5 Play", {Bar::kRewind, Bar::kPlay}, AudioEngine::kPlaying, {Bar::kPlay}},
      {"0 Pause refused", {Bar::kPause}, AudioEngine::kStopped, {}},
      {"4 Pause refused", {Bar::kFastForward, Bar::kPause}, AudioEngine::kFastForward, {Bar::kFastForward}},
      {"1 Go to start", {Bar::kPlay, Bar::kGoToStart}, AudioEngine::kPlaying, {}},
      {"4 Go to end", {Bar::kFastForward, Bar::kGoToEnd}, AudioEngine::kStopped, {}},
      {"5 Go to start", {Bar::kRewind, Bar::kGoToStart}, AudioEngine::kStopped, {}},
  };
  OpenSilent();
  for (const Row& row : rows) {
    app->Engine().Stop();
    // Rewind needs room: a block takes it back 100 ticks, so from 960 it is still running after
    // the one block rendered for a press. From 0 it would have stopped by itself.
    app->Engine().Locate(960);
    Buttons().ReleaseAll();
    for (const uint16_t id : row.presses) {
      Press(id);
      Render();
      Draw();
    }
    EXPECT_EQ(State(), row.state) << row.name;
    EXPECT_EQ(Pressed(), row.pressed) << row.name;
    // Paused, rewind and fast forward all count as not playing for the song position.
    EXPECT_EQ(Song().Playing(), row.state == AudioEngine::kPlaying || row.state == AudioEngine::kRecording)
        << row.name;
  }
}

TEST_F(TransportTest, PlayTurnsLoopModeOnAndJumpsBackAtTheLoopEndButARecordingPassesIt) {
  OpenSilent();
  Song().SetLoopPoints(0, 1920);
  Song().SetLoopEnabled(false);  // as "Loop Mode" leaves it
  Press(Bar::kPlay);
  EXPECT_TRUE(Song().LoopEnabled());
  // 1905 ticks are 87 511 samples: the block that reaches them reports, and the main loop jumps.
  int32_t highest = 0;
  // The 171st block ends at sample 87 552, tick 1905.9, the first to reach 1905. The tick is read
  // between Render and Wait, because the jump made in Wait would hide the highest value. The nine
  // blocks left play about 100 ticks from the loop's start, well below 500.
  for (int32_t n = 0; n < 180; ++n) {
    Render(false);
    highest = std::max(highest, Song().CurrentTick());
    Wait(0);
  }
  EXPECT_GE(highest, 1905);
  EXPECT_LT(highest, 1920);
  EXPECT_LT(Song().CurrentTick(), 500);  // playing round again
  EXPECT_EQ(State(), AudioEngine::kPlaying);

  Press(Bar::kStop);
  app->Engine().Locate(0);
  Press(Bar::kRecord);
  EXPECT_FALSE(Song().LoopEnabled());
  const int32_t clip = app->Engine().Mixer().recordingClip;
  // 200 blocks are 102 400 samples or about 2229 ticks, which carries the take past the loop end
  // at 1920.
  for (int32_t n = 0; n < 200; ++n) {
    Feed();
    Render();
  }
  EXPECT_GT(Song().CurrentTick(), 1920);
  EXPECT_EQ(State(), AudioEngine::kRecording);
  Press(Bar::kStop);
  EXPECT_EQ(ClipSamples(clip).size(), 200u * kFrames);
}

// Each block rewinds 100 ticks: 250, 150, 50, and then 0 and not -50. Reaching zero also stops the
// engine.
TEST_F(TransportTest, RewindFromTick250ReachesZeroAfterThreeBlocksAndReleasesTheButtons) {
  OpenSilent();
  app->Engine().Locate(250);
  Press(Bar::kRewind);
  Draw();
  EXPECT_EQ(Pressed(), std::vector<uint16_t>{Bar::kRewind});
  Render();
  EXPECT_EQ(Song().CurrentTick(), 150);
  Render();
  EXPECT_EQ(Song().CurrentTick(), 50);
  Render();
  EXPECT_EQ(Song().CurrentTick(), 0);
  EXPECT_EQ(State(), AudioEngine::kStopped);
  Draw();
  EXPECT_TRUE(Pressed().empty());
}

TEST_F(TransportTest, GoToEndShowsTheEndAQuarterIntoTheView) {
  OpenSilent();
  Parts().AddPart(0, 1, 0, 48000);
  Press(Bar::kGoToEnd);
  EXPECT_EQ(Song().CurrentTick(), 48000);
  // The view starts a quarter of its width before the end; were 1920 ticks visible, it would start
  // at 47 520. Going to the start leaves the view at 0 and not a quarter before it.
  EXPECT_EQ(Song().ViewStart(), 48000 - Song().VisibleTicks() / 4);
  Press(Bar::kGoToStart);
  EXPECT_EQ(Song().CurrentTick(), 0);
  EXPECT_EQ(Song().ViewStart(), 0);
}

TEST_F(TransportTest, APausedRecordingResumesIntoTheSameClipWithoutAGapOrThePausedInput) {
  OpenSilent();
  Song().SetLatencyMs(0);
  Tap(10, RowY(2));  // track 3 records
  Press(Bar::kRecord);
  const int32_t clip = app->Engine().Mixer().recordingClip;
  ASSERT_GT(clip, 0);
  // The editor page already shows the clip while it is being recorded.
  EXPECT_EQ(static_cast<WaveEditorPage&>(Screen().PageAt(MainScreen::kEditorPage)).Clip(), clip);
  const int32_t part = Parts().FindPartOfClip(clip);
  EXPECT_EQ(Parts().Part(part).track, 2);
  const int32_t start = Parts().Part(part).start;
  for (int32_t n = 0; n < 4; ++n) Feed();
  Press(Bar::kPause);
  // A second of paused input, which the clip must not take.
  for (int32_t n = 0; n < 86; ++n) {
    // 86 blocks are 44 032 samples. They still raise the fed count, so the samples after the pause
    // show how much was left out.
    Feed();
    Render();
  }
  Press(Bar::kPause);
  EXPECT_EQ(State(), AudioEngine::kRecording);
  for (int32_t n = 0; n < 4; ++n) Feed();
  Key(kKeySpace);  // stops
  EXPECT_EQ(State(), AudioEngine::kStopped);
  const std::vector<int16_t> samples = ClipSamples(clip);
  ASSERT_EQ(samples.size(), 8u * kFrames);
  // The first four blocks end with the value 2048. After them 86 paused blocks went by, so the
  // next sample kept is number 90 * 512 + 1 = 46 081, which reads as -19 455 in 16 bits.
  EXPECT_EQ(samples[4 * kFrames - 1], static_cast<int16_t>(4 * kFrames));
  EXPECT_EQ(samples[4 * kFrames], static_cast<int16_t>(90 * kFrames + 1));  // straight after the pause
  EXPECT_EQ(Parts().Part(Parts().FindPartOfClip(clip)).start, start);
}

TEST_F(TransportTest, RecordWithAFullPoolShowsTheNoticeAndStaysStopped) {
  OpenSilent();
  // Empty files are enough to fill the pool: a number counts as taken when its file exists,
  // whatever is in it.
  for (int32_t clip = 1; clip <= 999; ++clip)
    WriteBytes(PoolFilePath(app->Pool().Folder(), PoolFileKind::kSamples, clip), "");
  testing::internal::CaptureStderr();
  Press(Bar::kRecord);
  const std::string notice = testing::internal::GetCapturedStderr();
  EXPECT_NE(notice.find("Record"), std::string::npos) << notice;
  EXPECT_NE(notice.find("Audio Pool Full!"), std::string::npos) << notice;
  EXPECT_EQ(State(), AudioEngine::kStopped);
  EXPECT_TRUE(Pressed().empty());
}

TEST_F(TransportTest, RecordCountsInWithTheMetronomesBarsOnlyWhenCountInIsOn) {
  OpenSilent();
  // Four beats of 480 ticks a bar: two bars give 3840 ticks and one gives 1920. Switched off, the
  // count-in is 0 although two bars are still set.
  const struct {
    int32_t enabled, bars, ticks;
  } cases[] = {{1, 2, 2 * 4 * 480}, {0, 2, 0}, {1, 1, 4 * 480}};
  for (const auto& c : cases) {
    app->Doc().metronome.countInEnabled = c.enabled;
    app->Doc().metronome.countInBars = c.bars;
    Press(Bar::kRecord);
    EXPECT_EQ(Song().CountInTicks(), c.ticks) << c.enabled << " " << c.bars;
    Press(Bar::kStop);
  }
}

TEST_F(TransportTest, ATakeStoppedFromOutsideTheBarLeavesNoButtonPressed) {
  struct Cause {
    const char* name;
    std::function<void()> stop;
  } causes[] = {
      {"low memory", [this] { app->WindowProcedure({kMsgHibernate, 0, 0}); }},
      {"device sleep",
       [this] {
         // Sleep and wake together: the take must end at sleep and must not start again when power
         // returns.
         app->PowerChanged(false);
         app->PowerChanged(true);
       }},
      {"write error",
       [this] {
         // The write error is armed first; the blocks then give the take something to write, so
         // that it meets the error.
         FailFileWriteAfter(0);
         for (int32_t n = 0; n < 6; ++n) Feed();
       }},
  };
  OpenSilent();
  testing::internal::CaptureStderr();  // the notices, headless
  for (const Cause& cause : causes) {
    Press(Bar::kRecord);
    // Pausing and resuming first puts the Pause latch through both its states, so each cause meets
    // a take that has been resumed.
    Press(Bar::kPause);
    Press(Bar::kPause);
    Draw();
    ASSERT_EQ(State(), AudioEngine::kRecording) << cause.name;
    cause.stop();
    Draw();
    // Switches the write error off again, so that it can't reach into a later take or test.
    FailFileWriteAfter(-1);
    EXPECT_EQ(State(), AudioEngine::kStopped) << cause.name;
    EXPECT_TRUE(Pressed().empty()) << cause.name;
  }
  // The text is dropped, but the call is needed: googletest allows one stderr capture at a time.
  testing::internal::GetCapturedStderr();
}

TEST_F(TransportTest, ALocateDuringARecordingFinishesItAndPlaysOn) {
  OpenSilent();
  Press(Bar::kRecord);
  const int32_t clip = app->Engine().Mixer().recordingClip;
  for (int32_t n = 0; n < 10; ++n) {
    Feed();
    Render();
  }
  // Locating closes the take with the ten blocks it has, 5120 samples, and the engine goes on as
  // plain playback from tick 0.
  Press(Bar::kGoToStart);
  EXPECT_EQ(State(), AudioEngine::kPlaying);
  EXPECT_EQ(Song().CurrentTick(), 0);
  EXPECT_FALSE(app->Engine().Recording());
  EXPECT_EQ(app->Pool().Recording(), nullptr);
  EXPECT_EQ(ClipSamples(clip).size(), 10u * kFrames);
  Draw();
  // Lit and pressed are separate: the state table expects no pressed button after Go to start
  // while playing, yet Play must be lit here.
  EXPECT_EQ(Buttons().FlagsOf(Bar::kPlay) & Bar::kLit, Bar::kLit);
}

TEST_F(TransportTest, TheKeysBesideTheButtons) {
  OpenSilent();
  Parts().AddPart(0, 1, 0, 9600);
  Key(kKeySpace);
  EXPECT_EQ(State(), AudioEngine::kPlaying);
  Key(kKeyEnd);
  EXPECT_EQ(Song().CurrentTick(), 9600);
  Key(kKeyHome);
  EXPECT_EQ(Song().CurrentTick(), 0);
  Key(kKeySpace);
  EXPECT_EQ(State(), AudioEngine::kStopped);
  // The controllers key of the track view, not Pause: its dialog opens, and "Done" closes it.
  window.Post(kMsgPenDown, 0, PackWords(200, 240));
  window.Post(kMsgPenUp, 0, PackWords(200, 240));
  // The tap for "Done" is already queued, because the dialog runs inside this call and takes it
  // from the window.
  Key('P');
  EXPECT_EQ(State(), AudioEngine::kStopped);
  Key('R');
  EXPECT_EQ(State(), AudioEngine::kRecording);
  Key(kKeySpace);
  EXPECT_EQ(State(), AudioEngine::kStopped);
  // The keys work on the pages without the bar too: the mixer is where one listens.
  Screen().ShowPage(MainScreen::kMixerPage);
  Key(kKeySpace);
  EXPECT_EQ(State(), AudioEngine::kPlaying);
}

TEST_F(TransportTest, TheBarShowsOnThreePagesAndLightsWhatTheEngineDoes) {
  OpenSilent();
  const ImageStrip& faces = Screen().Images().transport;
  ASSERT_NE(faces.image, nullptr);
  // The pixel at the centre of the Play face in the row of that look.
  const auto playFace = [&](int32_t row) { return GetPixel(*faces.image, 15, 30 * row + 15); };
  const int32_t x = ButtonX(Bar::kPlay);
  Draw();
  EXPECT_EQ(At(x, Bar::kTop + 15), playFace(0));
  Press(Bar::kPlay);
  Draw();
  EXPECT_EQ(At(x, Bar::kTop + 15), playFace(2));
  static_cast<HeadlessDisplay*>(app->GetDisplay())->SavePng(SCREENSHOT_DIR "/transport_playing.png");
  // The page shown so far is the third with the bar. On the mixer and effects pages the same pixel
  // must differ from the lit Play face.
  for (const int32_t page : {MainScreen::kEditorPage, MainScreen::kRecordPage, MainScreen::kMixerPage,
                             MainScreen::kEffectsPage}) {
    Screen().ShowPage(page);
    Draw();
    const bool shown = page == MainScreen::kEditorPage || page == MainScreen::kRecordPage;
    EXPECT_EQ(At(x, Bar::kTop + 15) == playFace(2), shown) << page;
  }
}

// Real device threads through the loopback driver at twice real time, the latency calibrated first: a take
// started and stopped with the buttons lines up with the track it was played against.
TEST_F(TransportTest, ARecordingMadeWithTheButtonsLinesUpWithThePlayback) {
  Open(240, 320, std::make_unique<LoopbackWaveDriver>(3000, 2.0));
  std::vector<int16_t> clicks(44100 * 3, 0);
  // Clicks of 64 samples every half second, the first at sample 11 025. With the part at tick 0, a
  // sample's place in the clip is also its place in the song.
  for (size_t at = 11025; at + 64 < clicks.size(); at += 22050) std::fill_n(clicks.begin() + at, 64, 32000);
  NewClip played;
  ASSERT_EQ(played.Create(app->Pool(), 0), kOpSuccess);
  ASSERT_TRUE(played.Write(clicks.data(), clicks.size()));
  ASSERT_EQ(played.Finish(), kOpSuccess);
  played.Keep();
  Parts().AddPart(0, played.Number(), 0, Song().SamplesToTicks(44100 * 3));
  app->Doc().mixer.strips[0].volume = 64;
  app->Doc().mixer.strips[MixerState::kMasterStrip].volume = 64;
  ASSERT_TRUE(app->StartAudio());
  app->EnableAudioProcessing(true);
  CalibrationProgress progress;
  // Calibration needs the devices running, and it has to come before the take, whose alignment
  // depends on the measured latency.
  const CalibrationResult calibration = CalibrateLatency(app->Engine(), progress, {300, 10, 10});
  ASSERT_TRUE(calibration.succeeded);

  Tap(10, RowY(1));  // track 2 records
  Press(Bar::kGoToStart);
  Press(Bar::kRecord);
  const int32_t clip = app->Engine().Mixer().recordingClip;
  // Two seconds cover the four clicks checked below, the last at 77 175 with 200 samples of search
  // after it, so the search stays inside the clip.
  ASSERT_TRUE(WaitUntil([&] { return app->Engine().RecordedSamples() > 44100 * 2; }));
  Press(Bar::kStop);
  app->StopAudio();

  EXPECT_EQ(Parts().Part(Parts().FindPartOfClip(clip)).track, 1);
  const std::vector<int16_t> recorded = ClipSamples(clip);
  for (size_t click = 11025; click < 44100 * 2; click += 22050) {
    // Looks for the first loud sample from 200 before the click to 200 after it. If none is found,
    // the search ends 200 away, which is beyond the 88 allowed and so fails.
    size_t heard = click - 200;
    while (heard < click + 200 && std::abs(recorded[heard]) < 10000) ++heard;
    EXPECT_LE(std::abs(static_cast<int64_t>(heard) - static_cast<int64_t>(click)), 88)  // 2 ms
        << "click at " << click << " heard at " << heard;
  }
}

}  // namespace
