// The framework the operations share: the whole-clip rule, the beat block, the in-place block loop with
// its range limits, progress and cancel, the clip being recorded, and the wave editor's commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "editing/block_loop.h"
#include "editing/clipboard_ops.h"
#include "editing/edit_state.h"
#include "editing/level_ops.h"
#include "editing/wave_edit_commands.h"
#include "foundation/op_result.h"
#include "tests/editing/edit_fixture.h"

namespace {

TEST(WholeClipRule, SelectionOrFirstPartOrEditorLength) {
  Arrangement arrangement;
  arrangement.AddPart(0, 7, 0, 999);  // another clip
  arrangement.AddPart(1, 3, 500, 300);
  arrangement.AddPart(2, 3, 2000, 800);  // a later part of the same clip does not count
  const struct {
    WaveEditorState state;
    int32_t start, end;
  } kCases[] = {
      {{3, 500, 5000, 10, 90}, 10, 90},
      {{3, 500, 5000, 90, 10}, 10, 90},  // ends put in order
      {{3, 500, 5000, 40, 40}, 0, 300},  // empty: the first part of the clip
      {{5, 0, 1234, 0, 0}, 0, 1234},     // no part: the editor's length
  };
  for (const auto& c : kCases) {
    const TickRange range = WholeClipRange(c.state, arrangement);
    EXPECT_EQ(range.start, c.start) << c.state.clip << " " << c.state.selectionStart;
    EXPECT_EQ(range.end, c.end) << c.state.clip << " " << c.state.selectionStart;
  }
}

TEST_F(EditTest, BeatBlockFollowsTheTempo) {
  for (const auto& [bpm, samples] : {std::pair{120, 22050}, {60, 44100}, {kSampleTempo, 480}}) {
    doc.song.SetTempo(bpm);
    EXPECT_EQ(ctx.BeatBlockSamples(), samples) << bpm;
  }
}

TEST_F(EditTest, BlockLoopVisitsBeatBlocksUnderItsProgressAndWritesThemBack) {
  WriteClip(1, Ramp(1000));
  std::vector<size_t> blocks;
  const BlockLoopResult loop = RunBlockLoop(ctx, 1, {100, 1100}, BlockAccess::kUpdate, {"Title", "Message"},
                                            [&](int16_t* s, size_t n) {
                                              blocks.push_back(n);
                                              for (size_t i = 0; i < n; ++i)
                                                s[i] = static_cast<int16_t>(-s[i]);
                                            });
  EXPECT_EQ(loop.result, kOpSuccess);
  EXPECT_EQ(loop.samples, 900);  // cut back to the clip's end
  EXPECT_EQ(blocks, (std::vector<size_t>{480, 420}));
  EXPECT_EQ(progress.shown, std::vector<std::string>{"Title / Message"});
  EXPECT_EQ(progress.open, 0);
  EXPECT_EQ(progress.updates, 2);
  EXPECT_EQ(progress.lastDone, 900);
  EXPECT_EQ(progress.lastTotal, 900);
  std::vector<int16_t> expected = Ramp(1000);
  for (size_t i = 100; i < 1000; ++i) expected[i] = static_cast<int16_t>(-expected[i]);
  EXPECT_EQ(ReadClip(1), expected);
}

TEST_F(EditTest, SelectionPastTheEndNeverExtendsTheClip) {
  WriteClip(1, Ramp(300));
  // Partly beyond: cut back to the last sample. Wholly beyond: nothing done, success.
  EXPECT_EQ(ApplyGain(ctx, 1, {200, 5000}, 200), kOpSuccess);
  EXPECT_EQ(ApplyGain(ctx, 1, {400, 5000}, 200), kOpSuccess);
  EXPECT_EQ(Fade(ctx, 1, {290, 5000}, FadeMode::kSilence), kOpSuccess);
  EXPECT_EQ(Reverse(ctx, 1, {1000, 5000}), kOpSuccess);
  EXPECT_EQ(RemoveRange(ctx, 1, {1000, 5000}), kOpSuccess);
  std::vector<int16_t> expected = Ramp(300);
  for (size_t i = 200; i < 300; ++i) expected[i] = static_cast<int16_t>(expected[i] * 2);
  std::fill(expected.begin() + 290, expected.end(), 0);
  EXPECT_EQ(ReadClip(1), expected);
}

TEST_F(EditTest, CancellingAfterTheFirstBlockKeepsExactlyThatBlock) {
  doc.song.SetTempo(120);  // beat blocks of 22 050 samples
  WriteClip(1, std::vector<int16_t>(50000, 1000));
  progress.cancelAtCheck = 1;
  EXPECT_EQ(ApplyGain(ctx, 1, {0, 2000}, 50), kOpAborted);
  const std::vector<int16_t> samples = ReadClip(1);
  ASSERT_EQ(samples.size(), 50000u);
  EXPECT_EQ(std::count(samples.begin(), samples.end(), 500), 22050);
  EXPECT_EQ(samples[22049], 500);
  EXPECT_EQ(samples[22050], 1000);
  EXPECT_EQ(progress.open, 0);
}

TEST_F(EditTest, TheClipBeingRecordedIsNeverEdited) {
  WriteClip(1, Ramp(1000));
  WriteClip(0, Ramp(10));  // something to paste
  ASSERT_EQ(doc.pool.BeginRecordingClip(2, 0, 0, 4096), kOpSuccess);
  const int16_t recorded[3] = {5, 6, 7};
  ASSERT_EQ(fwrite(recorded, 2, 3, doc.pool.Recording()->samples.get()), 3u);
  ASSERT_EQ(fflush(doc.pool.Recording()->samples.get()), 0);
  const std::string before = ReadBytes(SamplePath(2));

  const TickRange all{0, 3};
  EXPECT_EQ(ApplyGain(ctx, 2, all, 50), kOpOpenError);
  EXPECT_EQ(Normalize(ctx, 2, all, 100.0f), kOpOpenError);
  EXPECT_EQ(RemoveDcOffset(ctx, 2, all), kOpOpenError);
  EXPECT_EQ(Fade(ctx, 2, all, FadeMode::kFadeIn), kOpOpenError);
  EXPECT_EQ(Reverse(ctx, 2, all), kOpOpenError);
  EXPECT_EQ(CopyRange(ctx, 2, all), kOpOpenError);
  EXPECT_EQ(RemoveRange(ctx, 2, all), kOpOpenError);
  EXPECT_EQ(PasteClipboard(ctx, 2, 0), kOpOpenError);
  EXPECT_EQ(InsertSpace(ctx, 2, 0, 100), kOpOpenError);
  EXPECT_EQ(ExpandClip(ctx, 2, 0, 100), kOpOpenError);
  EXPECT_EQ(ReadBytes(SamplePath(2)), before);
  EXPECT_EQ(ReadClip(0), Ramp(10));  // a refused copy leaves the clipboard

  // Other clips can be edited meanwhile.
  EXPECT_EQ(ApplyGain(ctx, 1, {0, 1}, 0), kOpSuccess);
  EXPECT_EQ(doc.pool.FinishRecordingClip(), kOpSuccess);
}

TEST_F(EditTest, CommandsOnTheEditorsSelection) {
  WriteClip(1, Ramp(1000));
  AddPartOf(1, 2000);
  WaveEditorState state{1, 2000, 1500, 300, 100};

  // Cut collapses the selection to its start and moves both cursors there.
  ASSERT_EQ(CutSelection(ctx, state), kOpSuccess);
  EXPECT_EQ(state.selectionStart, 100);
  EXPECT_EQ(state.selectionEnd, 100);
  EXPECT_EQ(doc.editorPosition.CurrentTick(), 100);
  EXPECT_EQ(doc.song.CurrentTick(), 2100);
  EXPECT_EQ(ReadClip(0), Ramp(200, 101));
  EXPECT_EQ(doc.arrangement.Part(0).length, 800u);

  // Paste goes where the song cursor is, relative to the part.
  doc.song.Locate(2000 + 700);
  ASSERT_EQ(PasteAtCursor(ctx, state), kOpSuccess);
  std::vector<int16_t> expected = Ramp(100);
  for (int16_t s : Ramp(600, 301)) expected.push_back(s);
  for (int16_t s : Ramp(200, 101)) expected.push_back(s);
  for (int16_t s : Ramp(100, 901)) expected.push_back(s);
  EXPECT_EQ(ReadClip(1), expected);
  EXPECT_EQ(doc.arrangement.Part(0).length, 1000u);

  // Without a selection: the fades refuse, Clear takes the whole part.
  EXPECT_EQ(FadeSelection(ctx, state, FadeMode::kFadeIn), kOpNoSelection);
  EXPECT_EQ(ReadClip(1), expected);
  ASSERT_EQ(FadeSelection(ctx, state, FadeMode::kSilence), kOpSuccess);
  EXPECT_EQ(ReadClip(1), std::vector<int16_t>(1000, 0));

  // No clip shown: nothing is done.
  WaveEditorState none;
  EXPECT_EQ(GainSelection(ctx, none, 50), kOpNoSelection);
  EXPECT_EQ(CutSelection(ctx, none), kOpNoSelection);
}

TEST_F(EditTest, WholeClipCommandsUseThePartsLength) {
  WriteClip(1, Ramp(600));
  AddPartOf(1, 0);
  doc.arrangement.SetClipLength(1, 400);  // a part shorter than its clip
  WaveEditorState state{1, 0, 900, 0, 0};
  ASSERT_EQ(ReverseSelection(ctx, state), kOpSuccess);
  std::vector<int16_t> expected = Ramp(600);
  std::reverse(expected.begin(), expected.begin() + 400);
  EXPECT_EQ(ReadClip(1), expected);
  // A gain of 100 % is not applied at all.
  EXPECT_EQ(GainSelection(ctx, state, 100), kOpSuccess);
  EXPECT_EQ(progress.shown.size(), 1u);
}

}  // namespace
