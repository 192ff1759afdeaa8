/*
 * Drives a recording through the pool: BeginRecordingClip adds a part, opens the files and makes a
 * preview entry, the tests write samples and pairs into the open recording as a recorder would,
 * and FinishRecordingClip closes it all and sets the part's length. Checks cover what is left on
 * disk, in the arrangement and in the thumbnail cache, after success, after a recording too short
 * to keep and after a failed begin. They also follow the clip number counter, which a dropped
 * recording may step back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/op_result.h"
#include "pool/audio_pool.h"
#include "tests/pool/pool_fixture.h"

namespace {

class RecordingTest : public PoolTest {
 protected:
  void Record(const std::vector<int16_t>& samples) {
    // The asserts leave only this helper, not the calling test, so a failure here is reported
    // while the test goes on.
    RecordingClip* recording = pool.Recording();
    ASSERT_TRUE(recording);
    ASSERT_EQ(WriteClipSamples(recording->samples.get(), samples.data(), samples.size()), samples.size());
  }

  bool HasFiles(int32_t clip) const {
    return PathExists(Path(PoolFileKind::kSamples, clip)) || PathExists(Path(PoolFileKind::kThumbnail, clip));
  }

  static constexpr int32_t kWriteCache = 65536;
};

TEST_F(RecordingTest, FinishingSetsThePartAndClosesEverything) {
  arrangement.AddPart(0, 50, 0, 10);
  arrangement.SelectPartOfClip(50);
  const int32_t clip = pool.NextFreeNumber();
  ASSERT_EQ(pool.BeginRecordingClip(clip, 3, 960, kWriteCache), kOpSuccess);

  ASSERT_EQ(arrangement.PartCount(), 2);
  const PartRecord& part = arrangement.Part(arrangement.FindPartOfClip(clip));
  EXPECT_EQ(part.track, 3);
  EXPECT_EQ(part.start, 960);
  // The length stays 0 while recording and is set only when the recording is finished.
  EXPECT_EQ(part.length, 0u);
  RecordingClip* recording = pool.Recording();
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->clip, clip);
  EXPECT_EQ(recording->track, 3);
  ASSERT_TRUE(recording->entry);
  // The recording and the cache share one entry, so columns appended through the recording can be
  // found by clip number.
  EXPECT_EQ(thumbnails.Find(clip), recording->entry);

  Record(std::vector<int16_t>(1000, 7));
  // The argument orders differ: a pair is minimum then maximum, a column is maximum then minimum.
  ASSERT_TRUE(recording->AddPair({-3, 4}));
  ASSERT_TRUE(recording->entry->AppendColumn(4, -3));
  ASSERT_EQ(pool.FinishRecordingClip(), kOpSuccess);

  EXPECT_FALSE(pool.Recording());
  // The preview entry made for the recording leaves the cache at the finish.
  EXPECT_FALSE(thumbnails.Find(clip));
  const PartRecord& finished = arrangement.Part(arrangement.FindPartOfClip(clip));
  // 1000 / 45.9375 is about 21.8, which rounds to 22.
  EXPECT_EQ(finished.length, 22u);  // 1000 samples to the nearest tick
  EXPECT_TRUE(finished.Selected());
  EXPECT_FALSE(arrangement.Part(arrangement.FindPartOfClip(50)).Selected());
  const std::string samples = ReadBytes(Path(PoolFileKind::kSamples, clip));
  // 44 header bytes and 1000 samples of 2 bytes.
  ASSERT_EQ(samples.size(), 2044u);
  uint32_t dataBytes = 0;
  memcpy(&dataBytes, samples.data() + 40, 4);
  EXPECT_EQ(dataBytes, 2000u);
  // The pair (-3, 4) is stored as two signed bytes, the minimum first, and -3 is 0xFD.
  EXPECT_EQ(ReadBytes(Path(PoolFileKind::kThumbnail, clip)), "\xFD\x04");
  // Nothing left to finish.
  EXPECT_EQ(pool.FinishRecordingClip(), kOpSuccess);
}

TEST_F(RecordingTest, RecordingsShorterThanHalfATickLeaveNothing) {
  const struct {
    size_t samples;  // 45.9375 samples per tick: 44 bytes are below it, 46 are not
    // 22 samples are 0.479 of a tick and round to 0, so files and part are removed; 23 are 0.501
    // and round to 1.
    bool kept;
  } kCases[] = {{0, false}, {22, false}, {23, true}};
  for (const auto& c : kCases) {
    pool.Reset(true);
    const int32_t clip = pool.NextFreeNumber();
    ASSERT_EQ(pool.BeginRecordingClip(clip, 0, 0, kWriteCache), kOpSuccess);
    Record(std::vector<int16_t>(c.samples, 1));
    ASSERT_EQ(pool.FinishRecordingClip(), kOpSuccess);
    EXPECT_EQ(HasFiles(clip), c.kept) << c.samples;
    EXPECT_EQ(arrangement.ClipInUse(clip), c.kept) << c.samples;
    // The next recording gets the same number when this one was dropped.
    EXPECT_EQ(pool.NextFreeNumber(), c.kept ? clip + 1 : clip) << c.samples;
  }
}

TEST_F(RecordingTest, TheSampleFileIsWrittenThroughTheWriteCache) {
  ASSERT_EQ(pool.BeginRecordingClip(1, 0, 0, kWriteCache), kOpSuccess);
  Record(std::vector<int16_t>(30000, 5));  // 60 044 bytes with the header: still in the buffer
  // The file exists already but stays empty, because the 65536-byte buffer has not filled up.
  EXPECT_EQ(FileSize(Path(PoolFileKind::kSamples, 1)), 0);
  ASSERT_EQ(pool.FinishRecordingClip(), kOpSuccess);
  EXPECT_EQ(FileSize(Path(PoolFileKind::kSamples, 1)), 60044);
}

TEST_F(RecordingTest, ADroppedRecordingNeverStepsTheCounterBelowOne) {
  // The number is passed in without asking NextFreeNumber, so the counter is still 1 when the
  // recording is dropped; stepping back would make it 0, which is the clipboard's number.
  ASSERT_EQ(pool.BeginRecordingClip(5, 0, 0, kWriteCache), kOpSuccess);
  ASSERT_EQ(pool.FinishRecordingClip(), kOpSuccess);
  EXPECT_EQ(pool.NextNumber(), 1);
  EXPECT_EQ(pool.NextFreeNumber(), 1);
}

TEST_F(RecordingTest, PairsAreWrittenInBatchesOf2048) {
  ASSERT_EQ(pool.BeginRecordingClip(1, 0, 0, kWriteCache), kOpSuccess);
  // One block of 512 samples for each pair, so the samples match the 2049 pairs added below.
  Record(std::vector<int16_t>(512 * 2049, 0));
  RecordingClip* recording = pool.Recording();
  for (int i = 0; i < 2049; ++i) {
    ASSERT_TRUE(recording->AddPair({static_cast<int8_t>(-(i % 100)), static_cast<int8_t>(i % 100)}));
  }
  // The first 2048 pairs have gone out as a full batch; the last one waits until the finish writes
  // it.
  EXPECT_EQ(recording->pendingCount, 1);
  ASSERT_EQ(pool.FinishRecordingClip(), kOpSuccess);
  const std::string pairs = ReadBytes(Path(PoolFileKind::kThumbnail, 1));
  ASSERT_EQ(pairs.size(), 4098u);
  // Pair 2047 ends the first batch and its maximum is 2047 % 100 = 47; pair 2048 comes from the
  // remainder, with minimum -48. Together they show that nothing is lost or repeated at the seam.
  EXPECT_EQ(pairs[2 * 2047 + 1], 47);
  EXPECT_EQ(pairs[2 * 2048], -48);
}

TEST_F(RecordingTest, AFailedBeginLeavesNoFilesAndNoPart) {
  // A folder in the way of the sample file, then of the thumbnail.
  ASSERT_TRUE(MakeFolder(Path(PoolFileKind::kSamples, 1)));
  EXPECT_EQ(pool.BeginRecordingClip(1, 0, 0, kWriteCache), kOpOpenError);
  ASSERT_TRUE(MakeFolder(Path(PoolFileKind::kThumbnail, 2)));
  EXPECT_EQ(pool.BeginRecordingClip(2, 0, 0, kWriteCache), kOpOpenError);
  // The sample file's path was free here, so only the thumbnail fails, and no sample file may stay
  // behind.
  EXPECT_FALSE(PathExists(Path(PoolFileKind::kSamples, 2)));

  // A track the arrangement does not have.
  EXPECT_EQ(pool.BeginRecordingClip(3, 12, 0, kWriteCache), kOpClipLimit);
  EXPECT_FALSE(HasFiles(3));
  EXPECT_EQ(arrangement.PartCount(), 0);
  EXPECT_FALSE(pool.Recording());
  // A refused begin must also leave no preview entry, or the cache would hold one for a clip that
  // doesn't exist.
  EXPECT_EQ(thumbnails.Count(), 0);

  // A full arrangement.
  for (int32_t i = 0; i < Arrangement::kMaxParts; ++i) ASSERT_GT(arrangement.AddPart(0, 9, 0, 0), 0);
  EXPECT_EQ(pool.BeginRecordingClip(4, 0, 0, kWriteCache), kOpClipLimit);
  EXPECT_FALSE(HasFiles(4));
}

TEST_F(RecordingTest, ANewBeginOrAResetFinishesTheOpenRecording) {
  ASSERT_EQ(pool.BeginRecordingClip(1, 0, 0, kWriteCache), kOpSuccess);
  Record(std::vector<int16_t>(100, 1));
  // No finish is called for clip 1: this begin has to do it, so its 100 samples are on disk and
  // its part gets 100 / 45.9375, about 2.2, as 2 ticks.
  ASSERT_EQ(pool.BeginRecordingClip(2, 1, 480, kWriteCache), kOpSuccess);
  EXPECT_EQ(pool.Recording()->clip, 2);
  EXPECT_EQ(pool.SampleCount(1), 100);
  EXPECT_EQ(arrangement.Part(arrangement.FindPartOfClip(1)).length, 2u);

  Record(std::vector<int16_t>(100, 1));
  // The reset empties the arrangement, but the open recording is finished rather than discarded,
  // so its clip stays in the pool.
  pool.Reset(false);
  EXPECT_FALSE(pool.Recording());
  EXPECT_EQ(pool.SampleCount(2), 100);
  EXPECT_EQ(arrangement.PartCount(), 0);
}

}  // namespace
