#include "pool/thumbnail_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>

#include "tests/pool/pool_fixture.h"
#include "tests/ui/surface_picture.h"

namespace {

struct Column {
  int max;
  int min;
  bool operator==(const Column&) const = default;
};

std::vector<Column> Columns(const ThumbnailEntry& entry) {
  std::vector<Column> columns;
  for (int32_t c = 0; c < entry.ColumnCount(); ++c) columns.push_back({entry.Maximum(c), entry.Minimum(c)});
  return columns;
}

class ThumbnailCacheTest : public ::testing::Test {
 protected:
  // Clip `clip` of `blocks` blocks, with a thumbnail file of the given (minimum, maximum) pairs.
  void WriteThumbnail(int32_t clip, size_t blocks, const std::vector<int>& pairs) {
    WriteClip(folder.path(), clip, std::vector<int16_t>(blocks * 512, 0));
    std::string bytes;
    for (int value : pairs) bytes += static_cast<char>(value);
    WriteBytes(PoolFile(folder, PoolFileKind::kThumbnail, clip), bytes);
  }

  // Eleven pairs p0..p10 of 11 blocks, p1 and p10 standing out.
  void WriteElevenPairs(int32_t clip) {
    WriteThumbnail(clip, 11,
                   {0, 0, -50, 50, -2, 2, -3, 3, -4, 4, -5, 5, -6, 6, -7, 7, -8, 8, -9, 9, -100, 100});
  }

  TempFolder folder;
  SongPosition song;  // 120 bpm, 16 pixels per beat: column c ends at block 1378 c / 512
  ThumbnailCache cache;
};

TEST_F(ThumbnailCacheTest, ColumnsOverlapByOnePairAndLeaveTheLastPairOut) {
  WriteElevenPairs(1);
  const ThumbnailEntryPtr entry = cache.Load(folder.path(), song, 1);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->BeatSize(), 16);
  // 11 blocks are 123 ticks, 4 columns ending at blocks 2, 5, 8 and 10.
  EXPECT_EQ(Columns(*entry), (std::vector<Column>{{50, -50}, {50, -50}, {7, -7}, {9, -9}}));
  EXPECT_EQ(cache.Find(1), entry);
}

TEST_F(ThumbnailCacheTest, AThumbnailLongerThanItsClipIsReadOnlyAsFarAsTheClip) {
  WriteElevenPairs(2);
  // The clip holds 10 blocks, so at most 11 pairs count; the rest of the file is ignored.
  WriteClip(folder.path(), 2, std::vector<int16_t>(10 * 512, 0));
  std::string bytes = ReadBytes(PoolFile(folder, PoolFileKind::kThumbnail, 2));
  bytes += std::string(2'000'000, '\x7F');
  WriteBytes(PoolFile(folder, PoolFileKind::kThumbnail, 2), bytes);
  const ThumbnailEntryPtr entry = cache.Load(folder.path(), song, 2);
  ASSERT_TRUE(entry);
  EXPECT_EQ(Columns(*entry), (std::vector<Column>{{50, -50}, {50, -50}, {7, -7}, {9, -9}}));

  // Without its clip a thumbnail gives at most one pair: no whole column.
  RemoveFile(PoolFile(folder, PoolFileKind::kSamples, 2));
  EXPECT_EQ(cache.Load(folder.path(), song, 2)->ColumnCount(), 0);
}

TEST_F(ThumbnailCacheTest, AtTheHighestTempoAPreviewReachesNoFurtherThanTheLongestSong) {
  WriteElevenPairs(5);
  song.SetTempo(INT32_MAX);  // a project may set it, and the 11 blocks then span 71 million pixels
  const ThumbnailEntryPtr entry = cache.Load(folder.path(), song, 5);
  ASSERT_TRUE(entry);
  // From one beat before the song to its 9999 bars of 4 beats, at 16 pixels a beat.
  EXPECT_EQ(entry->ColumnCount(), (9999 * 4 + 1) * 16);
}

TEST_F(ThumbnailCacheTest, LabelsAreKeptUpTo64Bytes) {
  WriteElevenPairs(3);
  WriteElevenPairs(4);
  WriteBytes(PoolFile(folder, PoolFileKind::kLabel, 3), "2" + std::string(100, 'v'));
  ASSERT_TRUE(cache.Load(folder.path(), song, 3));
  ASSERT_TRUE(cache.Load(folder.path(), song, 4));
  EXPECT_EQ(cache.LabelOf(3), std::string(64, 'v'));
  EXPECT_EQ(cache.LabelOf(4), "");
  EXPECT_FALSE(cache.Find(4)->Label());
  EXPECT_EQ(cache.LabelOf(5), "");
  EXPECT_FALSE(cache.Load(folder.path(), song, 5));
}

TEST_F(ThumbnailCacheTest, HoldsAtMost256EntriesOneForEachClip) {
  for (int32_t clip = 1; clip <= 257; ++clip) WriteThumbnail(clip, 1, {0, 0});
  for (int32_t clip = 1; clip <= 256; ++clip) ASSERT_TRUE(cache.Load(folder.path(), song, clip)) << clip;
  EXPECT_FALSE(cache.Load(folder.path(), song, 257));
  EXPECT_FALSE(cache.StartRecordingEntry(song, 257));
  // Loading a cached clip again replaces its entry.
  EXPECT_TRUE(cache.Load(folder.path(), song, 100));
  EXPECT_EQ(cache.Count(), 256);

  cache.Drop(100);
  EXPECT_FALSE(cache.Find(100));
  EXPECT_TRUE(cache.Find(99) && cache.Find(101));
  EXPECT_TRUE(cache.Load(folder.path(), song, 257));
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0);
}

TEST_F(ThumbnailCacheTest, ADrawAtAnotherZoomRemakesTheEntry) {
  WriteElevenPairs(6);
  ASSERT_EQ(cache.Load(folder.path(), song, 6)->ColumnCount(), 4);
  SurfacePtr surface = CreateMemorySurface(20, 20);
  song.SetBeatSize(32);
  cache.Draw(*surface, folder.path(), song, 6, {{0, 0, 20, 20}, 0, 10, 8, 0, 0, 1, 2});
  const ThumbnailEntryPtr entry = cache.Find(6);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->BeatSize(), 32);
  EXPECT_EQ(entry->ColumnCount(), 8);
  EXPECT_EQ(cache.Count(), 1);
}

TEST_F(ThumbnailCacheTest, DrawsOneLineOrPointPerColumnInsideTheArea) {
  const ThumbnailEntryPtr entry = cache.StartRecordingEntry(song, 7);
  ASSERT_TRUE(entry);
  for (Column c : {Column{127, -128}, Column{64, 64}, Column{0, 0}, Column{-1, -64}}) {
    ASSERT_TRUE(entry->AppendColumn(static_cast<int8_t>(c.max), static_cast<int8_t>(c.min)));
  }
  SurfacePtr surface = CreateMemorySurface(6, 11);
  // Half height 4 around row 5; column 1 highlighted.
  cache.Draw(*surface, folder.path(), song, 7, {{1, 0, 5, 11}, 0, 5, 4, 1, 2, 1, 2});
  EXPECT_EQ(Picture(*surface),
            "...... ...... .1.... .12... .1.... .1.1.. .1..1. .1..1. .1.... .1.... ......");

  // Starting one column before the first, limited to rows 4..7, all highlighted.
  surface = CreateMemorySurface(6, 11);
  cache.Draw(*surface, folder.path(), song, 7, {{0, 4, 6, 8}, -1, 5, 4, 0, 1000, 1, 2});
  EXPECT_EQ(Picture(*surface),
            "...... ...... ...... ...... .2.... .2.2.. .2..2. .2..2. ...... ...... ......");

  // A clip that cannot be loaded draws nothing.
  surface = CreateMemorySurface(6, 11);
  cache.Draw(*surface, folder.path(), song, 8, {{0, 0, 6, 11}, 0, 5, 4, 0, 0, 1, 2});
  EXPECT_EQ(Picture(*surface), Picture(*CreateMemorySurface(6, 11)));
}

TEST_F(ThumbnailCacheTest, RecordingEntriesHaveRoomForTheLongestClip) {
  const ThumbnailEntryPtr entry = cache.StartRecordingEntry(song, 9);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->ColumnCount(), 0);
  EXPECT_FALSE(entry->Label());
  const int32_t longest = song.TicksToPixels(song.SamplesToTicks(kMaxClipSamples));
  EXPECT_GT(entry->Capacity(), longest);
  int32_t appended = 0;
  while (entry->AppendColumn(1, -1)) ++appended;
  EXPECT_EQ(appended, entry->Capacity());
  EXPECT_EQ(entry->ColumnCount(), entry->Capacity());
}

TEST_F(ThumbnailCacheTest, ColumnsCanBeDrawnWhileTheRecordingAppendsThem) {
  const ThumbnailEntryPtr entry = cache.StartRecordingEntry(song, 10);
  ASSERT_TRUE(entry);
  constexpr int32_t kColumns = 200000;
  std::thread recorder([&entry] {
    for (int32_t i = 0; i < kColumns; ++i) entry->AppendColumn(static_cast<int8_t>(i % 128), -1);
  });
  SurfacePtr surface = CreateMemorySurface(64, 32);
  while (entry->ColumnCount() < kColumns) {
    const int32_t newest = std::max(entry->ColumnCount() - 64, 0);
    cache.Draw(*surface, folder.path(), song, 10, {{0, 0, 64, 32}, newest, 16, 15, 0, 0, 1, 2});
  }
  recorder.join();
  EXPECT_EQ(entry->Maximum(kColumns - 1), (kColumns - 1) % 128);
}

}  // namespace
