// Copy, cut, paste, expansion and insert space: exact results on small clips, the arrangement kept in
// step, and a clip left exactly as it was by every cancelled or failed structural edit.
#include <gtest/gtest.h>

#include "editing/clipboard_ops.h"
#include "foundation/op_result.h"
#include "tests/editing/edit_fixture.h"

namespace {

std::vector<int16_t> Join(std::initializer_list<std::vector<int16_t>> pieces) {
  std::vector<int16_t> all;
  for (const auto& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

TEST_F(EditTest, CopyOfAnEmptySelectionGivesAnEmptyClipboard) {
  WriteClip(1, Ramp(1000));
  WriteClip(0, Ramp(5));
  ASSERT_EQ(CopyRange(ctx, 1, {300, 300}), kOpSuccess);
  EXPECT_EQ(FileSize(SamplePath(0)), 44);
  ASSERT_EQ(CopyRange(ctx, 1, {990, 2000}), kOpSuccess);
  EXPECT_EQ(ReadClip(0), Ramp(10, 991));
  EXPECT_EQ(ReadClip(1), Ramp(1000));
}

TEST_F(EditTest, CutThenPasteGivesBackTheOriginalBytes) {
  WriteClip(1, Ramp(1000));
  AddPartOf(1, 0);
  AddPartOf(1, 5000, 3);
  const std::string original = ReadBytes(SamplePath(1));

  ASSERT_EQ(RemoveRange(ctx, 1, {100, 200}), kOpSuccess);
  const std::vector<int16_t> cut = ReadClip(1);
  ASSERT_EQ(cut.size(), 900u);
  EXPECT_EQ(cut[99], 100);
  EXPECT_EQ(cut[100], 201);  // the old sample 200
  EXPECT_EQ(ReadClip(0), Ramp(100, 101));
  // Every part of the clip follows, and the thumbnail is rebuilt for 900 samples.
  EXPECT_EQ(doc.arrangement.Part(0).length, 900u);
  EXPECT_EQ(doc.arrangement.Part(1).length, 900u);
  EXPECT_EQ(FileSize(PoolFilePath(home.path(), PoolFileKind::kThumbnail, 1)), 4);

  ASSERT_EQ(PasteClipboard(ctx, 1, 100), kOpSuccess);
  EXPECT_EQ(ReadBytes(SamplePath(1)), original);
  EXPECT_EQ(doc.arrangement.Part(1).length, 1000u);
  EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(EditTest, PasteInsertsTheWholeClipboardAndKeepsIt) {
  WriteClip(1, Ramp(1000));
  WriteClip(0, Ramp(100, -500));
  ASSERT_EQ(PasteClipboard(ctx, 1, 50), kOpSuccess);
  EXPECT_EQ(ReadClip(1), Join({Ramp(50), Ramp(100, -500), Ramp(950, 51)}));
  EXPECT_EQ(progress.shown,
            std::vector<std::string>{"Pasting data... / Aborting this operation is not recomended!"});
  // The same clipboard again, before the start (taken as 0).
  ASSERT_EQ(PasteClipboard(ctx, 1, -40), kOpSuccess);
  EXPECT_EQ(ReadClip(1), Join({Ramp(100, -500), Ramp(50), Ramp(100, -500), Ramp(950, 51)}));
  EXPECT_EQ(ReadClip(0), Ramp(100, -500));
}

TEST_F(EditTest, PasteBeyondTheEndPadsWithSilence) {
  WriteClip(1, Ramp(100));
  WriteClip(0, Ramp(3, 7));
  ASSERT_EQ(PasteClipboard(ctx, 1, 150), kOpSuccess);
  EXPECT_EQ(ReadClip(1), Join({Ramp(100), std::vector<int16_t>(50, 0), Ramp(3, 7)}));
}

TEST_F(EditTest, PasteWithoutAClipboardFails) {
  WriteClip(1, Ramp(100));
  EXPECT_EQ(PasteClipboard(ctx, 1, 10), kOpNoSelection);
  EXPECT_EQ(ReadClip(1), Ramp(100));
}

TEST_F(EditTest, InsertSpaceOpensASilentGap) {
  doc.song.SetTempo(120);
  WriteClip(1, Ramp(1000));
  AddPartOf(1, 0);
  // Two beats at 120 bpm are 44 100 samples, at the selection start (tick 8: sample 367).
  ASSERT_EQ(InsertSpace(ctx, 1, 8, 960), kOpSuccess);
  EXPECT_EQ(ReadClip(1), Join({Ramp(367), std::vector<int16_t>(44100, 0), Ramp(633, 368)}));
  EXPECT_EQ(doc.arrangement.Part(0).length, static_cast<uint32_t>(doc.song.SamplesToTicks(45100)));
  EXPECT_EQ(progress.shown,
            std::vector<std::string>{"Expanding file... / Aborting this operation is not recomended!"});

  // A length of no samples changes nothing; a start beyond the end inserts at the end, never further.
  ASSERT_EQ(InsertSpace(ctx, 1, 0, 0), kOpSuccess);
  EXPECT_EQ(progress.shown.size(), 1u);
  WriteClip(2, Ramp(10));
  ASSERT_EQ(InsertSpace(ctx, 2, 480, 16), kOpSuccess);
  EXPECT_EQ(ReadClip(2), Join({Ramp(10), std::vector<int16_t>(735, 0)}));
}

TEST_F(EditTest, ExpandShiftsTheRestUpAndReachesAnOffsetBeyondTheEnd) {
  WriteClip(1, Ramp(10));
  ASSERT_EQ(ExpandClip(ctx, 1, 8, 6), kOpSuccess);
  EXPECT_EQ(ReadClip(1), Join({Ramp(4), std::vector<int16_t>(3, 0), Ramp(6, 5)}));
  ASSERT_EQ(ExpandClip(ctx, 1, 30, 4), kOpSuccess);
  EXPECT_EQ(ReadClip(1), Join({Ramp(4), std::vector<int16_t>(3, 0), Ramp(6, 5), std::vector<int16_t>(4, 0)}));
}

TEST_F(EditTest, CutWithASelectionPastTheEndStopsAtTheEnd) {
  WriteClip(1, Ramp(500));
  ASSERT_EQ(RemoveRange(ctx, 1, {400, 3000}), kOpSuccess);
  EXPECT_EQ(ReadClip(1), Ramp(400));
  EXPECT_EQ(ReadClip(0), Ramp(100, 401));
}

// Each structural edit, on a clip long enough for several blocks (480 samples for a cut, 8192 for paste
// and expansion).
int Cut(EditContext& c) {
  return RemoveRange(c, 1, {1000, 1500});
}
int Paste(EditContext& c) {
  return PasteClipboard(c, 1, 3000);
}
int Space(EditContext& c) {
  return InsertSpace(c, 1, 3000, 5000);
}
int Expand(EditContext& c) {
  return ExpandClip(c, 1, 6000, 30000);
}

struct StructuralEdit {
  const char* name;
  int (*run)(EditContext&);
};
const StructuralEdit kStructuralEdits[] = {
    {"cut", Cut}, {"paste", Paste}, {"insert space", Space}, {"expand", Expand}};

class InterruptedEditTest : public EditTest {
 protected:
  void SetUp() override {
    WriteClip(1, Ramp(20000));
    WriteClip(0, Ramp(17000, 3));
    AddPartOf(1, 0);
    clip = ReadBytes(SamplePath(1));
    clipboard = ReadBytes(SamplePath(0));
    partLength = doc.arrangement.Part(0).length;
  }

  void ExpectUntouched(const char* name) {
    EXPECT_EQ(ReadBytes(SamplePath(1)), clip) << name;
    EXPECT_EQ(doc.arrangement.Part(0).length, partLength) << name;
    EXPECT_TRUE(TemporaryFiles().empty()) << name;
    EXPECT_EQ(progress.open, 0) << name;
  }

  std::string clip;
  std::string clipboard;
  uint32_t partLength = 0;
};

TEST_F(InterruptedEditTest, CancellingAfterTheFirstBlockLeavesTheClipAsItWas) {
  for (const StructuralEdit& edit : kStructuralEdits) {
    progress = ScriptedProgress();
    progress.cancelAtCheck = 1;
    EXPECT_EQ(edit.run(ctx), kOpAborted) << edit.name;
    EXPECT_EQ(progress.checks, 1) << edit.name;
    ExpectUntouched(edit.name);
  }
}

TEST_F(InterruptedEditTest, AFailedWriteLeavesTheClipAsItWas) {
  for (const StructuralEdit& edit : kStructuralEdits) {
    for (const int64_t writes : {0, 1, 2}) {
      // Put back what a cut's copy may have replaced, so every run starts alike.
      WriteBytes(SamplePath(0), clipboard);
      FailFileWriteAfter(writes);
      EXPECT_EQ(edit.run(ctx), kOpWriteError) << edit.name << " failing write " << writes;
      FailFileWriteAfter(-1);
      ExpectUntouched(edit.name);
    }
  }
}

TEST_F(InterruptedEditTest, ACutWhoseCopyFailsKeepsThePreviousClipboard) {
  FailFileWriteAfter(0);
  EXPECT_EQ(RemoveRange(ctx, 1, {1000, 1500}), kOpWriteError);
  EXPECT_EQ(ReadBytes(SamplePath(0)), clipboard);
  ExpectUntouched("cut");
}

}  // namespace
