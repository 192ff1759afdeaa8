// Clip from selection and divide: exact samples, parts and selection afterwards, and a source clip that
// loses nothing when a divide is cancelled or a write fails.
#include "editing/clip_operations.h"

#include <gtest/gtest.h>

#include "foundation/op_result.h"
#include "tests/editing/edit_fixture.h"

namespace {

std::string ThumbnailPath(const TempFolder& home, int32_t clip) {
  return PoolFilePath(home.path(), PoolFileKind::kThumbnail, clip);
}

TEST_F(EditTest, ClipFromSelectionMakesANewClipWithTheOnlySelectedPart) {
  WriteClip(1, Ramp(5000));
  AddPartOf(1, 2000, 3);
  AddPartOf(1, 9000, 5);
  doc.arrangement.SelectAll();
  const NewClipResult made = ClipFromSelection(ctx, 1, {1000, 3000});
  ASSERT_EQ(made.result, kOpSuccess);
  ASSERT_EQ(made.clip, 2);
  EXPECT_EQ(ReadClip(2), Ramp(2000, 1001));
  EXPECT_EQ(ReadClip(1), Ramp(5000));
  EXPECT_TRUE(PathExists(ThumbnailPath(home, 2)));
  EXPECT_EQ(progress.shown,
            std::vector<std::string>{"Creating New Clip 02 / Aborting this operation is not recomended!"});
  EXPECT_EQ(ClipCreatedText(made.clip), "The new clip 02 was created successfully");

  // At the selection's start tick (not moved by the source part's start), on the source part's track.
  ASSERT_EQ(doc.arrangement.PartCount(), 3);
  const int32_t index = doc.arrangement.FindPartOfClip(2);
  ASSERT_GE(index, 0);
  const PartRecord& part = doc.arrangement.Part(index);
  EXPECT_EQ(part.start, 1000);
  EXPECT_EQ(part.track, 3);
  EXPECT_EQ(part.length, static_cast<uint32_t>(doc.song.SamplesToTicks(2000)));
  for (int32_t i = 0; i < doc.arrangement.PartCount(); ++i)
    EXPECT_EQ(doc.arrangement.Part(i).Selected(), i == index) << i;
}

TEST_F(EditTest, ClipFromSelectionCutsTheRangeBackAndRefusesAnEmptyOne) {
  WriteClip(1, Ramp(1000));
  EXPECT_EQ(ClipFromSelection(ctx, 1, {400, 400}).result, kOpNoSelection);
  EXPECT_EQ(ClipFromSelection(ctx, 1, {1500, 2000}).result, kOpNoSelection);
  EXPECT_EQ(ClipFromSelection(ctx, 7, {0, 10}).result, kOpOpenError);
  EXPECT_EQ(ClipFromSelection(ctx, 0, {0, 10}).result, kOpNoSelection);
  EXPECT_FALSE(PathExists(SamplePath(2)));
  EXPECT_EQ(doc.arrangement.PartCount(), 0);

  // Beyond the end: up to the clip's last sample, on track 0 when no part uses the source.
  const NewClipResult made = ClipFromSelection(ctx, 1, {900, 1800});
  ASSERT_EQ(made.result, kOpSuccess);
  EXPECT_EQ(ReadClip(made.clip), Ramp(100, 901));
  EXPECT_EQ(doc.arrangement.Part(0).track, 0);
  EXPECT_EQ(ReadClip(1), Ramp(1000));
}

TEST_F(EditTest, CancelledClipFromSelectionKeepsWhatWasCopied) {
  WriteClip(1, Ramp(40000));
  progress.cancelAtCheck = 1;
  const NewClipResult made = ClipFromSelection(ctx, 1, {0, 40000});
  ASSERT_EQ(made.result, kOpSuccess);
  EXPECT_EQ(ReadClip(made.clip), Ramp(16384));
  EXPECT_EQ(doc.arrangement.Part(0).length, static_cast<uint32_t>(doc.song.SamplesToTicks(16384)));
  EXPECT_EQ(progress.open, 0);
}

TEST_F(EditTest, FailedClipFromSelectionLeavesNoClip) {
  WriteClip(1, Ramp(40000));
  AddPartOf(1, 0);
  for (const int failAfter : {0, 1, 2}) {
    FailFileWriteAfter(failAfter);
    EXPECT_EQ(ClipFromSelection(ctx, 1, {100, 39000}).result, kOpWriteError) << failAfter;
    FailFileWriteAfter(-1);
    EXPECT_FALSE(PathExists(SamplePath(2))) << failAfter;
    EXPECT_EQ(doc.arrangement.PartCount(), 1);
    EXPECT_TRUE(TemporaryFiles().empty());
  }
  EXPECT_EQ(ReadClip(1), Ramp(40000));
}

TEST_F(EditTest, DivideSplitsTheClipAndShortensEveryPartOfIt) {
  WriteClip(1, Ramp(1000));
  AddPartOf(1, 100, 2);
  AddPartOf(1, 5000, 7);  // shares the clip, not selected
  doc.arrangement.SelectAt(2, 200);
  const DivideResult divided = DivideSelected(ctx, 400);
  ASSERT_EQ(divided.result, kOpSuccess);
  EXPECT_EQ(divided.divided, 1);
  EXPECT_EQ(DivideReportText(divided), "1 selected clip(s) divided!");
  EXPECT_EQ(progress.shown,
            std::vector<std::string>{"Dividing clip 01 / Aborting this operation is not recomended!"});

  EXPECT_EQ(ReadClip(1), Ramp(300));
  EXPECT_EQ(ReadClip(2), Ramp(700, 301));
  EXPECT_TRUE(PathExists(ThumbnailPath(home, 2)));
  ASSERT_EQ(doc.arrangement.PartCount(), 3);
  const uint32_t head = static_cast<uint32_t>(doc.song.SamplesToTicks(300));
  for (int32_t i : {0, 2}) EXPECT_EQ(doc.arrangement.Part(i).length, head) << i;
  const PartRecord& tail = doc.arrangement.Part(1);
  EXPECT_EQ(tail.clip, 2u);
  EXPECT_EQ(tail.start, 400);
  EXPECT_EQ(tail.track, 2);
  EXPECT_EQ(tail.length, static_cast<uint32_t>(doc.song.SamplesToTicks(700)));
}

TEST_F(EditTest, DivideSelectedTakesOnlyPartsTheCursorIsInside) {
  WriteClip(1, Ramp(1000));
  WriteClip(2, Ramp(1000, 5000));
  WriteClip(3, Ramp(1000, 9000));
  WriteClip(4, Ramp(1000, 20000));
  AddPartOf(1, 0, 0);     // ends at the cursor
  AddPartOf(4, 300, 6);   // divided
  AddPartOf(2, 500, 1);   // would be divided, but the division below shortens it first
  AddPartOf(2, 900, 4);   // divided
  AddPartOf(3, 1000, 2);  // starts at the cursor
  doc.arrangement.SelectAll();
  const int32_t cursor = 1000;
  ASSERT_EQ(ctx.Samples(cursor), 1000);
  const DivideResult divided = DivideSelected(ctx, cursor);
  ASSERT_EQ(divided.result, kOpSuccess);
  EXPECT_EQ(divided.divided, 2);
  EXPECT_EQ(DivideReportText(divided), "2 selected clip(s) divided!");
  EXPECT_EQ(ReadClip(1), Ramp(1000));
  EXPECT_EQ(ReadClip(3), Ramp(1000, 9000));
  // The part at 900 goes first (the list is walked from its end): clip 2 keeps 100 samples and both of
  // its parts end 100 ticks after their starts, so the one at 500 no longer reaches the cursor.
  EXPECT_EQ(ReadClip(2), Ramp(100, 5000));
  EXPECT_EQ(ReadClip(5), Ramp(900, 5100));
  EXPECT_EQ(ReadClip(4), Ramp(700, 20000));
  EXPECT_EQ(ReadClip(6), Ramp(300, 20700));
  EXPECT_FALSE(PathExists(SamplePath(7)));
  ASSERT_EQ(doc.arrangement.PartCount(), 7);
  for (int32_t i = 1; i < doc.arrangement.PartCount(); ++i)
    EXPECT_LE(doc.arrangement.Part(i - 1).start, doc.arrangement.Part(i).start);
  EXPECT_EQ(doc.arrangement.ProjectLength(), 2000);

  // No selected part inside the cursor: nothing divided.
  doc.arrangement.UnselectAll();
  EXPECT_EQ(DivideReportText(DivideSelected(ctx, cursor)), "0 selected clip(s) divided!");
  EXPECT_EQ(doc.arrangement.PartCount(), 7);
}

TEST_F(EditTest, DivideNeverExtendsTheClip) {
  WriteClip(1, Ramp(1000));
  ASSERT_GT(doc.arrangement.AddPart(0, 1, 0, 5000), 0);  // a part longer than its clip
  EXPECT_EQ(Divide(ctx, 0, 3000), kOpSuccess);
  EXPECT_EQ(ReadClip(1), Ramp(1000));
  EXPECT_EQ(FileSize(SamplePath(2)), 44);  // an empty clip
}

// A cancelled or failed divide keeps every sample of the source and adds no clip and no part.
TEST_F(EditTest, CancelledOrFailedDivideLosesNothing) {
  WriteClip(1, Ramp(50000));
  AddPartOf(1, 0, 1);
  doc.arrangement.SelectAll();
  const std::string original = ReadBytes(SamplePath(1));
  const uint32_t length = doc.arrangement.Part(0).length;
  const auto expectUnchanged = [&](const std::string& why) {
    EXPECT_EQ(ReadBytes(SamplePath(1)), original) << why;
    EXPECT_FALSE(PathExists(SamplePath(2))) << why;
    ASSERT_EQ(doc.arrangement.PartCount(), 1) << why;
    EXPECT_EQ(doc.arrangement.Part(0).length, length) << why;
    EXPECT_TRUE(TemporaryFiles().empty()) << why;
    EXPECT_EQ(progress.open, 0) << why;
  };

  progress.cancelAtCheck = 1;
  DivideResult divided = DivideSelected(ctx, 100);
  EXPECT_EQ(divided.result, kOpAborted);
  EXPECT_EQ(divided.divided, 0);
  EXPECT_EQ(DivideReportText(divided), "Operation Aborted!");
  expectUnchanged("cancelled");
  progress.cancelAtCheck = 0;

  for (const int failAfter : {0, 1, 2}) {
    FailFileWriteAfter(failAfter);
    divided = DivideSelected(ctx, 100);
    FailFileWriteAfter(-1);
    EXPECT_EQ(divided.result, kOpWriteError) << failAfter;
    expectUnchanged("write " + std::to_string(failAfter) + " failed");
  }
}

}  // namespace
