// The wave editor page on the headless display: loading a clip, the pen's selection and cursor, zoom, the
// following cursor, and the editor's commands checked on the clip file's samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "app/screen_progress.h"
#include "app/wave_editor_page.h"
#include "editing/clipboard_ops.h"
#include "editing/edit_context.h"
#include "editing/time_stretch.h"
#include "pool/clip_file.h"
#include "pool/clip_labels.h"
#include "pool/pool_names.h"
#include "tests/app/main_screen_fixture.h"

namespace {

// Puts a clip in the pool and a part on track 1, opens the editor on it, and lets tests select
// with the pen and run the page's commands. Results are read from the clip file, so a change that
// reached the screen but not the disk would not pass. Select counts on the default zoom and on a
// view that starts at tick 0; there a pixel is 30 ticks, and tick 960 lies 32 pixels right of the
// waveform's left edge.
class WaveEditorTest : public MainScreenFixture {
 protected:
  // A clip of these samples with a part on track 1 at tick 0, shown in the editor.
  int32_t ShowClip(const std::vector<int16_t>& samples) {
    NewClip clip;
    EXPECT_EQ(clip.Create(app->Pool(), 0), kOpSuccess);
    EXPECT_TRUE(clip.Write(samples.data(), samples.size()));
    EXPECT_EQ(clip.Finish(), kOpSuccess);
    clip.Keep();
    EXPECT_TRUE(CreateThumbnail(app->Pool().Folder(), clip.Number(), Document::SilentNotice()));
    // The part has to exist before LoadClip, which answers 0 for a clip that no part uses. Four
    // beats, 88 200 samples, make a part of 1920 ticks.
    Parts().AddPart(0, clip.Number(), 0, Song().SamplesToTicks(static_cast<int64_t>(samples.size())));
    EXPECT_EQ(Editor().LoadClip(clip.Number()), 1);
    Screen().ShowPage(MainScreen::kEditorPage);
    return clip.Number();
  }
  WaveEditorPage& Editor() { return static_cast<WaveEditorPage&>(Screen().PageAt(MainScreen::kEditorPage)); }
  std::vector<int16_t> Samples(int32_t clip) {
    const std::string bytes = ReadBytes(PoolFilePath(app->Pool().Folder(), PoolFileKind::kSamples, clip));
    std::vector<int16_t> samples((bytes.size() - kClipHeaderBytes) / 2);
    memcpy(samples.data(), bytes.data() + kClipHeaderBytes, samples.size() * 2);
    return samples;
  }
  // The x of a tick at the editor's default zoom (16 pixels a beat) from the view's start.
  static int32_t EditorX(int32_t tick) { return WaveEditorPage::kWaveLeft + tick * 16 / 480; }
  // Selects ticks [from, to) with the pen, left to right.
  void Select(int32_t from, int32_t to) { Drag(EditorX(from), RowY(2), EditorX(to), RowY(2)); }

  static constexpr int32_t kBeat = 22050;  // samples in a beat at 120 bpm
};

TEST_F(WaveEditorTest, AClipNoPartUsesShowsNothingAndCommandsDoNothing) {
  Open();
  NewClip loose;
  ASSERT_EQ(loose.Create(app->Pool(), 0), kOpSuccess);
  const std::vector<int16_t> samples(1000, 7);
  ASSERT_TRUE(loose.Write(samples.data(), samples.size()));
  ASSERT_EQ(loose.Finish(), kOpSuccess);
  loose.Keep();
  EXPECT_EQ(Editor().LoadClip(loose.Number()), 0);
  EXPECT_EQ(Editor().Clip(), 0);
  // Playback is started so that a command that stopped the transport before noticing it has no
  // clip would be caught below.
  app->Engine().Play(0);
  for (const int result : {Editor().Cut(), Editor().Copy(), Editor().Paste(), Editor().Fade(FadeMode::kSilence),
                           Editor().Gain(50), Editor().Reverse(), Editor().RemoveDcOffset()})
    EXPECT_EQ(result, kOpNoSelection);
  EXPECT_TRUE(Song().Playing());  // not even the transport was stopped
  EXPECT_EQ(Samples(loose.Number()), samples);
}

TEST_F(WaveEditorTest, ThePenSelectsInOrderAndNeverPastTheClipLength) {
  Open();
  ShowClip(std::vector<int16_t>(4 * kBeat, 100));
  // Right to left: the selection is put in order when the pen lifts.
  Drag(EditorX(3 * 480), RowY(1), EditorX(480), RowY(1));
  // The drag ran from tick 1440 down to 480, yet the smaller tick ends up as the start.
  EXPECT_EQ(Editor().State().selectionStart, 480);
  EXPECT_EQ(Editor().State().selectionEnd, 3 * 480);
  EXPECT_EQ(Song().CurrentTick(), 480);  // the cursor followed the pen, and the transport with it
  // A tap beyond the clip's length puts the cursor at its length.
  app->EditorPosition().SetViewStart(Editor().State().clipLength - 480);
  // The view begins a beat before the clip's end, so the end is 16 pixels into the waveform and x
  // 220 is far beyond it. Unclamped, the cursor would land thousands of ticks past the clip.
  Tap(220, RowY(1));
  EXPECT_EQ(Editor().State().selectionStart, Editor().State().clipLength);
  EXPECT_EQ(app->EditorPosition().CurrentTick(), Editor().State().clipLength);
}

TEST_F(WaveEditorTest, ZoomStopsAt8And32) {
  Open();
  ShowClip(std::vector<int16_t>(kBeat, 100));
  SongPosition& editor = app->EditorPosition();
  // 30 and 10 lie within one zoom step of the limits, so the step is cut short at 32 or 8;
  // starting on a limit, zooming further changes nothing.
  const struct {
    int32_t from;
    bool in;
    int32_t after;
  } cases[] = {{30, true, 32}, {32, true, 32}, {10, false, 8}, {8, false, 8}};
  for (const auto& c : cases) {
    editor.SetBeatSize(c.from);
    Editor().Zoom(c.in);
    EXPECT_EQ(editor.BeatSize(), c.after) << c.from;
  }
}

TEST_F(WaveEditorTest, TheCursorLineAndThePagingThatFollowsIt) {
  Open();
  std::vector<int16_t> wave(40 * kBeat);
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<int16_t>((i / 40) % 2 ? 20000 - i % 9000 : -16000);
  ShowClip(wave);
  Select(480, 2 * 480);
  Song().Locate(960);
  // Locating the song moves the editor's cursor as well, which is why it can be found at tick 960
  // without touching the editor.
  EXPECT_EQ(Editor().CursorX(), EditorX(960));
  Draw();
  EXPECT_EQ(At(EditorX(960), RowY(3)), kPlayCursorColour);
  // Playing past the view: the view pages to start at the cursor.
  const int32_t beyond = app->EditorPosition().VisibleTicks() + 960;
  // The view starts at 0 here, so its width plus two beats is a tick the view can't show.
  app->Engine().Play(beyond);
  Song().UpdateWhilePlaying();  // as the first rendered block does
  // The order of these checks matters. The first CursorX still answers -1 for a cursor out of
  // view; after it the view starts at the cursor, and the second answers the left edge.
  EXPECT_EQ(Editor().CursorX(), -1);
  EXPECT_EQ(app->EditorPosition().ViewStart(), beyond);
  EXPECT_EQ(Editor().CursorX(), WaveEditorPage::kWaveLeft);
  static_cast<HeadlessDisplay*>(app->GetDisplay())->SavePng(SCREENSHOT_DIR "/wave_editor.png");
}

// Each command on a four-beat clip with beat 2 selected, checked on the clip file.
TEST_F(WaveEditorTest, CommandsChangeTheClipAsTheirOperationsSay) {
  Open();
  std::vector<int16_t> ramp(4 * kBeat);
  // A rising saw that is never negative: sample 22 050 is 2050 and sample 44 099 is 4099.
  // Neighbours differ, so a result shifted by one sample shows.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i % 20000);
  struct Case {
    const char* name;
    std::function<int(WaveEditorPage&)> run;
    std::function<void(const std::vector<int16_t>& before, const std::vector<int16_t>& after)> check;
  } cases[] = {
      {"Clear", [](WaveEditorPage& e) { return e.Fade(FadeMode::kSilence); },
       [](const auto& before, const auto& after) {
         // The samples just outside the selection, 22 049 and 44 100, must stay, which pins both
         // ends of the half-open range.
         EXPECT_EQ(after[kBeat - 1], before[kBeat - 1]);
         EXPECT_TRUE(std::all_of(after.begin() + kBeat, after.begin() + 2 * kBeat, [](int16_t s) { return s == 0; }));
         EXPECT_EQ(after[2 * kBeat], before[2 * kBeat]);
       }},
      {"Gain 50 %", [](WaveEditorPage& e) { return e.Gain(50); },
       [](const auto& before, const auto& after) {
         // Sample 23 050 goes from 3050 to 1525, while the start of beat 4 is outside the
         // selection and keeps its value.
         EXPECT_EQ(after[kBeat + 1000], before[kBeat + 1000] / 2);
         EXPECT_EQ(after[3 * kBeat], before[3 * kBeat]);
       }},
      {"Reverse", [](WaveEditorPage& e) { return e.Reverse(); },
       [](const auto& before, const auto& after) {
         EXPECT_EQ(after[kBeat], before[2 * kBeat - 1]);
         EXPECT_EQ(after[2 * kBeat - 1], before[kBeat]);
       }},
      {"Cut", [](WaveEditorPage& e) { return e.Cut(); },
       [](const auto& before, const auto& after) {
         // ASSERT leaves this lambda alone and not the test, so a wrong size skips the lookup
         // below it while the other commands are still tried.
         ASSERT_EQ(after.size(), before.size() - kBeat);
         EXPECT_EQ(after[kBeat], before[2 * kBeat]);
       }},
      {"Fade In", [](WaveEditorPage& e) { return e.Fade(FadeMode::kFadeIn); },
       [](const auto& before, const auto& after) {
         EXPECT_EQ(after[kBeat], 0);
         // A fade's last sample need not reach the full value exactly: for 4099 the integer
         // tolerance is 40 + 2 = 42. Fade Out allows the same distance from zero.
         EXPECT_NEAR(after[2 * kBeat - 1], before[2 * kBeat - 1], before[2 * kBeat - 1] / 100 + 2);
       }},
      {"Fade Out", [](WaveEditorPage& e) { return e.Fade(FadeMode::kFadeOut); },
       [](const auto& before, const auto& after) {
         EXPECT_EQ(after[kBeat], before[kBeat]);
         EXPECT_NEAR(after[2 * kBeat - 1], 0, before[2 * kBeat - 1] / 100 + 2);
       }},
      {"Normalize to -6 dB", [](WaveEditorPage& e) { return e.Normalize(50.1187f); },
       [](const auto& /*before*/, const auto& after) {
         // -6 dB is a factor of 0.501187, so the peak should be about 16 422. The selection's own
         // peak is 19 999, so here normalizing makes the clip quieter.
         const int16_t peak = *std::max_element(after.begin() + kBeat, after.begin() + 2 * kBeat);
         EXPECT_NEAR(peak, 32767 * 0.501187, 2);
       }},
      {"Remove DC Offset", [](WaveEditorPage& e) { return e.RemoveDcOffset(); },
       [](const auto& /*before*/, const auto& after) {
         const double sum = std::accumulate(after.begin() + kBeat, after.begin() + 2 * kBeat, 0.0);
         EXPECT_NEAR(sum / kBeat, 0.0, 2.0);
       }},
      {"Time Stretch by 10 %", [](WaveEditorPage& e) { return e.TimeStretch(528); },
       [](const auto& before, const auto& after) {
         // 528 ticks for the selected 480 are 10 % more: 2205 samples on top of 88 200, with 100
         // either way allowed. Sample 10 is before the selection and must not change.
         EXPECT_NEAR(static_cast<double>(after.size()), before.size() + kBeat / 10.0, 100.0);
         EXPECT_EQ(after[10], before[10]);
       }},
      {"Copy, then Paste at the start", [this](WaveEditorPage& e) {
         EXPECT_EQ(e.Copy(), kOpSuccess);
         // Paste goes in at the song position, so moving to 0 after the copy puts beat 2 in front
         // of the clip. Sample 100 is then the old 22 150, and the old start follows a beat later.
         Song().Locate(0);
         return e.Paste();
       },
       [](const auto& before, const auto& after) {
         ASSERT_EQ(after.size(), before.size() + kBeat);
         EXPECT_EQ(after[100], before[kBeat + 100]);
         EXPECT_EQ(after[kBeat + 100], before[100]);
       }},
      {"Insert Space of a beat", [](WaveEditorPage& e) { return e.InsertSpace(480); },
       [](const auto& before, const auto& after) {
         ASSERT_EQ(after.size(), before.size() + kBeat);
         // The silence goes in at the start of the selection: beat 2 is now empty, and its old
         // samples begin a beat later.
         EXPECT_EQ(after[kBeat + 100], 0);
         EXPECT_EQ(after[2 * kBeat + 100], before[kBeat + 100]);
       }},
  };
  // Each command gets a new clip made from the same ramp, so no result depends on the commands run
  // before it.
  for (const Case& c : cases) {
    const int32_t clip = ShowClip(ramp);
    Select(480, 960);
    const std::vector<int16_t> before = Samples(clip);
    EXPECT_EQ(c.run(Editor()), kOpSuccess) << c.name;
    c.check(before, Samples(clip));
  }
}

TEST_F(WaveEditorTest, ClipFromSelectionMakesANewClipOfTheSelectedSamples) {
  Open();
  std::vector<int16_t> ramp(4 * kBeat);
  std::iota(ramp.begin(), ramp.end(), int16_t{0});
  ShowClip(ramp);
  Select(480, 960);
  const NewClipResult made = Editor().ClipFromSelection();
  ASSERT_EQ(made.result, kOpSuccess);
  const std::vector<int16_t> samples = Samples(made.clip);
  ASSERT_EQ(samples.size(), static_cast<size_t>(kBeat));
  // The count from 0 passes 32 767 only in beat 2's second half, so the first selected sample is
  // plainly 22 050.
  EXPECT_EQ(samples.front(), ramp[kBeat]);
}

// The commands that ask first, answered by taps queued for their dialogs.
TEST_F(WaveEditorTest, TheDialogsHandTheirValuesToTheCommands) {
  system.SetInteractive(true);
  WriteBytes(home / "PREFS.XML", Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\"/>", true));
  Open();
  const std::vector<int16_t> steady(4 * kBeat, 1000);
  int32_t clip = ShowClip(steady);
  Select(480, 960);
  // Gain: the slider (from y 135, its thumb in the middle of x 20..219) to its left end, -12 dB, then "Ok".
  const auto tap = [this](int32_t x, int32_t y) {
    // Taps are queued before the command is called, because the call returns only when its dialog
    // has closed.
    window.Post(kMsgPenDown, 0, PackWords(x, y));
    window.Post(kMsgPenUp, 0, PackWords(x, y));
  };
  // The pen is dragged to x 0, beyond the slider's end at 20, so the thumb stops at its lowest
  // value whatever the exact pixel.
  window.Post(kMsgPenDown, 0, PackWords(119, 145));
  window.Post(kMsgPenMove, 0, PackWords(0, 145));
  window.Post(kMsgPenUp, 0, PackWords(0, 145));
  tap(230 - 115 + 25, 225 - 30 + 10);
  EXPECT_EQ(Editor().GainWithDialog(), kOpSuccess);
  // At the slider's left end the gain is a quarter, 1000 to 250. Sample 10 lies before the
  // selection and keeps its value.
  EXPECT_EQ(Samples(clip)[kBeat + 10], 250);
  EXPECT_EQ(Samples(clip)[10], 1000);
  // Apply Effect with a delay: "Cancel" changes nothing, "Apply" runs it over the selection.
  tap(240 - 60 + 25, 270 - 30 + 10);
  EXPECT_EQ(Editor().ApplyEffectWithDialog(1), kOpAborted);
  const std::vector<int16_t> before = Samples(clip);
  tap(240 - 116 + 25, 270 - 30 + 10);
  EXPECT_EQ(Editor().ApplyEffectWithDialog(1), kOpSuccess);
  const std::vector<int16_t> after = Samples(clip);
  EXPECT_NE(after, before);
  // The delay may change the selection, but the beat before it has to stay the same sample for
  // sample.
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + kBeat, before.begin()));
  EXPECT_EQ(app->Effects().Preview(), nullptr);  // the preview slot is empty again

  // "Label Clip": the prompt's text replaced by typing, then "Ok".
  for (const char c : std::string("Drums")) window.Post(kMsgChar, static_cast<uintptr_t>(c));
  // The letters are queued ahead of this tap, so the prompt has the whole word when "Ok" closes
  // it.
  tap(230 - 115 + 25, 247 - 30 + 10);
  EXPECT_EQ(Editor().LabelClip(), 1);
  EXPECT_EQ(Editor().Label(), "Drums");
  // The label is read back from the pool folder as well as from the page; a missing one becomes an
  // empty string and fails the comparison.
  EXPECT_EQ(ReadClipLabel(app->Pool().Folder(), clip, 32).value_or(""), "Drums");
}

// A progress dialog whose user taps "Cancel" once the edit is half done.
class CancelHalfWay : public ScreenProgress {
 public:
  explicit CancelHalfWay(Window& window) : window_(window) {}
  void UpdateProgress(int64_t done, int64_t total) override {
    // The base class updates the dialog first and the tap is posted afterwards, so the earliest
    // update that can find it is a later one.
    ScreenProgress::UpdateProgress(done, total);
    // Of a total of 100, the first call with 50 or more posts the tap. The flag keeps later calls
    // from posting it again.
    if (tapped_ || done * 2 < total) return;
    // The dialog is centred on the 240 by 320 screen. The button starts 90 pixels from its left
    // edge and 30 above its bottom, and the pen comes down 25 and 10 pixels inside it.
    const intptr_t cancel = PackWords((240 - kWidth) / 2 + 90 + 25, (320 - kHeight) / 2 + kHeight - 30 + 10);
    window_.Post(kMsgPenDown, 0, cancel);
    window_.Post(kMsgPenUp, 0, cancel);
    tapped_ = true;
  }
  // Lets the test tell an edit cancelled half way from one that was aborted before it got there.
  bool tapped_ = false;

 private:
  Window& window_;
};

TEST_F(WaveEditorTest, CancelHalfWayLeavesTheClipByteForByteAsBefore) {
  system.SetInteractive(true);
  WriteBytes(home / "PREFS.XML", Utf16Bytes("<?xml version=\"1.0\"?><Settings Calibrated=\"1\"/>", true));
  Open();
  // 40 beats are 882 000 samples, long enough for progress to be reported after the half-way tap
  // and the cancel to be noticed.
  std::vector<int16_t> ramp(40 * kBeat);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i * 7 % 30000);
  const struct {
    const char* name;
    std::function<int(EditContext&, int32_t)> edit;
  } edits[] = {
      {"remove", [](EditContext& ctx, int32_t clip) { return RemoveRange(ctx, clip, {480, 36 * 480}); }},
      {"reverse", [](EditContext& ctx, int32_t clip) { return Reverse(ctx, clip, {0, 38 * 480}); }},
      {"stretch", [](EditContext& ctx, int32_t clip) { return TimeStretch(ctx, clip, {0, 38 * 480}, 42 * 480); }},
  };
  for (const auto& edit : edits) {
    const int32_t clip = ShowClip(ramp);
    const std::string path = PoolFilePath(app->Pool().Folder(), PoolFileKind::kSamples, clip);
    const std::string before = ReadBytes(path);
    // A new dialog for each edit, so tapped_ starts out false, and it needs its target before an
    // edit can show it.
    CancelHalfWay progress(window);
    progress.SetTarget(app->GetDisplay(), &window);
    EditContext ctx(app->Doc(), progress);
    EXPECT_EQ(edit.edit(ctx, clip), kOpAborted) << edit.name;
    EXPECT_TRUE(progress.tapped_) << edit.name;
    EXPECT_FALSE(progress.Showing()) << edit.name;
    // The whole file is compared, header included. Comparing inside EXPECT_TRUE keeps a failure
    // from printing about 1.7 MB of samples twice.
    EXPECT_TRUE(ReadBytes(path) == before) << edit.name;
  }
}

}  // namespace
