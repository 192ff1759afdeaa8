/*
 * Checks how a clip's thumbnail is built from its samples and refreshed after an edit. Clips are
 * written into a temporary pool folder, thumbnails are made beside them, and the stored bytes are
 * compared exactly. A thumbnail holds two signed bytes, lowest then highest, for a block of 512
 * samples. Refreshing a tick range needs a thumbnail that was created earlier.
 */
#include "pool/thumbnail_file.h"

#include <gtest/gtest.h>

#include "tests/pool/pool_fixture.h"

namespace {

std::string Pairs(std::initializer_list<int> bytes) {
  std::string text;
  for (int byte : bytes) text += static_cast<char>(byte);
  return text;
}

class ThumbnailFileTest : public ::testing::Test {
 protected:
  std::string Thumbnail(int32_t clip) const {
    return ReadBytes(PoolFile(folder, PoolFileKind::kThumbnail, clip));
  }

  TempFolder folder;
  NoticeLog notice;
};

TEST_F(ThumbnailFileTest, OnePairPerBlockIncludingTheLastShortOne) {
  const struct {
    size_t samples;
    // The block count rounds up: 1000 samples need 2 blocks and so 4 bytes, 16385 need 33 blocks
    // and so 66.
    size_t bytes;
  } kCases[] = {{0, 0}, {1, 2}, {512, 2}, {1000, 4}, {1024, 4}, {16384 + 1, 66}, {100000, 392}};
  for (const auto& c : kCases) {
    WriteClip(folder.path(), 1, std::vector<int16_t>(c.samples, 0));
    ASSERT_TRUE(CreateThumbnail(folder.path(), 1, notice)) << c.samples;
    EXPECT_EQ(Thumbnail(1), std::string(c.bytes, '\0')) << c.samples;
  }
  EXPECT_EQ(notice.shown.front(), "Creating Thumbnail");
  EXPECT_EQ(notice.hidden, static_cast<int>(std::size(kCases)));
}

TEST_F(ThumbnailFileTest, PairsHoldTheTopBytesOfEachBlocksExtremes) {
  std::vector<int16_t> samples(512 * 4, 0);
  samples[512 + 7] = -32768;  // block 1: full scale both ways
  samples[512 + 9] = 32767;
  for (int i = 1024; i < 1536; ++i) samples[i] = 20000;  // block 2: never below 16384
  for (int i = 1536; i < 2048; ++i) samples[i] = -300;   // block 3: shifting rounds down
  WriteClip(folder.path(), 2, samples);
  ASSERT_TRUE(CreateThumbnail(folder.path(), 2, notice));
  // The shift is by 8 bits: 20000 gives 78, 16384 gives 64, and -300 (about -1.17 times 256)
  // rounds down to -2.
  EXPECT_EQ(Thumbnail(2), Pairs({0, 0, -128, 127, 64, 78, -2, -2}));
}

TEST_F(ThumbnailFileTest, MissingFilesFail) {
  EXPECT_FALSE(CreateThumbnail(folder.path(), 3, notice));
  EXPECT_FALSE(PathExists(PoolFile(folder, PoolFileKind::kThumbnail, 3)));
  EXPECT_TRUE(notice.shown.empty());
  SongPosition song;
  WriteClip(folder.path(), 3, std::vector<int16_t>(2048, 0));
  // The clip exists by now, so it is the absent thumbnail that makes the update fail; updating
  // does not create one.
  EXPECT_FALSE(UpdateThumbnail(folder.path(), 3, song, 0, 480));
}

TEST_F(ThumbnailFileTest, UpdateRewritesTheBlocksOfATickRange) {
  SongPosition song;  // 120 bpm: 45.9375 samples per tick
  WriteClip(folder.path(), 4, std::vector<int16_t>(512 * 6, 0));
  ASSERT_TRUE(CreateThumbnail(folder.path(), 4, notice));

  // The edit fills the whole clip; only blocks 1 and 2 are rewritten (ticks 12..36 are samples 551..1653).
  FileHandle clip = OpenSampleFile(PoolFile(folder, PoolFileKind::kSamples, 4), "rb+", 0);
  const std::vector<int16_t> loud(512 * 6, 5000);
  ASSERT_EQ(WriteClipSamples(clip.get(), loud.data(), loud.size()), loud.size());
  // The clip must be finished first, because the update finds it by folder and number, not through
  // this handle.
  ASSERT_EQ(FinishSampleFile(std::move(clip)), 0);
  ASSERT_TRUE(UpdateThumbnail(folder.path(), 4, song, 12, 36));
  // 5000 >> 8 is 19. Sample 1653 lies inside block 3 (1536 to 2047), yet that block keeps its
  // zeros: the block holding the range's end is not rewritten.
  EXPECT_EQ(Thumbnail(4), Pairs({0, 0, 19, 19, 19, 19, 0, 0, 0, 0, 0, 0}));

  // An empty or reversed range and a range past the clip's end change nothing.
  ASSERT_TRUE(UpdateThumbnail(folder.path(), 4, song, 36, 12));
  ASSERT_TRUE(UpdateThumbnail(folder.path(), 4, song, 5000, 6000));
  EXPECT_EQ(Thumbnail(4).size(), 12u);
  // The whole clip, with a start before it.
  ASSERT_TRUE(UpdateThumbnail(folder.path(), 4, song, -100, 1000));
  EXPECT_EQ(Thumbnail(4), Pairs({19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19}));
}

}  // namespace
