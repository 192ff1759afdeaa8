/*
 * Checks the two places where a clip's label and group are kept: a label file per clip, holding a
 * group digit followed by the text, and dir.cache, which gathers them in fixed-size records.
 * Setting a label or group rewrites the label file and the clip's record, and loading the cache
 * builds it from the label files when it doesn't exist yet. The tests compare raw bytes on disk as
 * well as the values read back, so they also pin the file formats.
 */
#include "pool/clip_labels.h"

#include <gtest/gtest.h>

#include "pool/clip_group.h"
#include "pool/dir_cache.h"
#include "tests/pool/pool_fixture.h"

namespace {

class LabelsTest : public ::testing::Test {
 protected:
  std::string LabelFile(int32_t clip) const { return PoolFile(folder, PoolFileKind::kLabel, clip); }
  // Records start with clip 1 and have no index, so the position follows from the number: at 34
  // bytes each, clip 4 starts at byte 102.
  std::string CacheRecord(int32_t clip) const {
    return ReadBytes(folder / "dir.cache")
        .substr((clip - 1) * DirectoryCache::kRecordBytes, DirectoryCache::kRecordBytes);
  }

  TempFolder folder;
  NoticeLog notice;
};

TEST(ClipGroupTest, NamesInChooserOrderAndStoredDigits) {
  const char* const kNames[] = {"General", "Bass", "Drums",    "Effects", "Guitar",
                                "Layer",   "Loop", "Sequence", "Vocals"};
  for (int32_t group = 0; group < kClipGroupCount; ++group) EXPECT_STREQ(ClipGroupName(group), kNames[group]);
  EXPECT_STREQ(ClipGroupName(9), "");
  EXPECT_EQ(GroupFromDigit('8'), 8);
  // These are the characters on either side of the valid range '0' to '8', a letter, and a byte
  // that is negative where char is signed; all must fall back to group 0.
  for (char digit : {'9', 'A', '/', '\0', '\xFF'}) EXPECT_EQ(GroupFromDigit(digit), 0) << int(digit);
}

TEST_F(LabelsTest, SetLabelAndSetGroupKeepEachOther) {
  // A missing label file gives no label at all, unlike an empty label, while the group falls back
  // to 0.
  EXPECT_FALSE(ReadClipLabel(folder.path(), 4, 32));
  EXPECT_EQ(ReadClipGroup(folder.path(), 4), 0);

  ASSERT_TRUE(SetClipLabel(folder.path(), 4, "Bass line", notice));
  EXPECT_EQ(ReadBytes(LabelFile(4)), "0Bass line");
  ASSERT_TRUE(SetClipGroup(folder.path(), 4, 1, notice));
  EXPECT_EQ(ReadBytes(LabelFile(4)), "1Bass line");
  ASSERT_TRUE(SetClipLabel(folder.path(), 4, "Fretless", notice));
  EXPECT_EQ(ReadBytes(LabelFile(4)), "1Fretless");
  EXPECT_EQ(ReadClipGroup(folder.path(), 4), 1);
  EXPECT_EQ(ReadClipLabel(folder.path(), 4, 32), "Fretless");

  // A group on a clip without a label file creates it with an empty label.
  ASSERT_TRUE(SetClipGroup(folder.path(), 5, 8, notice));
  EXPECT_EQ(ReadBytes(LabelFile(5)), "8");
  EXPECT_EQ(ReadClipLabel(folder.path(), 5, 32), "");
  // Groups end at 8, and a refused group must leave the stored one untouched.
  EXPECT_FALSE(SetClipGroup(folder.path(), 5, 9, notice));
  EXPECT_EQ(ReadBytes(LabelFile(5)), "8");

  // Unused bytes are zero: 9 bytes of text and 25 of padding fill the 34-byte record.
  EXPECT_EQ(CacheRecord(4), std::string("1Fretless") + std::string(25, '\0'));
  EXPECT_EQ(CacheRecord(5), std::string("8") + std::string(33, '\0'));
}

TEST_F(LabelsTest, ReadingBoundsTheTextAndTheGroup) {
  WriteBytes(LabelFile(7), "Z" + std::string(200, 'a'));
  // 'Z' is no group digit, yet it still takes the first byte, so the label starts after it.
  EXPECT_EQ(ReadClipGroup(folder.path(), 7), 0);
  EXPECT_EQ(ReadClipLabel(folder.path(), 7, 31), std::string(31, 'a'));
  // Cut on a character boundary: "ü" is two bytes.
  WriteBytes(LabelFile(8), "2Grüße");
  // Three bytes would end in the middle of the "ü", so the whole character is dropped; four bytes
  // hold it.
  EXPECT_EQ(ReadClipLabel(folder.path(), 8, 3), "Gr");
  EXPECT_EQ(ReadClipLabel(folder.path(), 8, 4), "Grü");
  WriteBytes(LabelFile(9), "");
  EXPECT_EQ(ReadClipLabel(folder.path(), 9, 32), "");
}

TEST_F(LabelsTest, CacheRecordsHoldAtMost32BytesForClips1To999) {
  ASSERT_TRUE(SetClipLabel(folder.path(), 999, std::string(40, 'x'), notice));
  EXPECT_EQ(ReadBytes(LabelFile(999)), "0" + std::string(40, 'x'));
  // Writing the last record creates the whole file, 999 records of 34 bytes.
  EXPECT_EQ(ReadBytes(folder / "dir.cache").size(), 33966u);
  // The label file keeps all 40 characters, but a record has room for the digit, 32 bytes of text
  // and a terminator.
  EXPECT_EQ(CacheRecord(999), "0" + std::string(32, 'x') + '\0');
  EXPECT_EQ(CacheRecord(1), std::string("0") + std::string(33, '\0'));

  EXPECT_FALSE(UpdateCacheRecord(folder.path(), 0, 1, "a", notice));
  EXPECT_FALSE(UpdateCacheRecord(folder.path(), 1000, 1, "a", notice));
  // Clips above 999 keep their label file; they just have no record.
  EXPECT_TRUE(SetClipLabel(folder.path(), 1000, "late", notice));
  EXPECT_EQ(ReadBytes(LabelFile(1000)), "0late");
}

TEST_F(LabelsTest, RebuildReadsOnlyThePoolsLabelFiles) {
  WriteBytes(LabelFile(5), "2Drums take");
  WriteBytes(LabelFile(6), "7" + std::string(50, 'q'));
  // From here on the files must be ignored: numbers outside 1 to 999, a lower-case name and one
  // with four digits.
  WriteBytes(LabelFile(0), "3zero");
  WriteBytes(LabelFile(1000), "3big");
  WriteBytes(folder / "d00010.label", "4lower case");
  WriteBytes(folder / "D0011.LABEL", "4short name");

  const DirectoryCache cache = DirectoryCache::Load(folder.path(), notice);
  EXPECT_EQ(notice.shown, std::vector<std::string>{"Building Audio Cache"});
  // Each notice shown has to be hidden again once the rebuild is done.
  EXPECT_EQ(notice.hidden, 1);
  EXPECT_EQ(cache.Group(5), 2);
  EXPECT_EQ(cache.Label(5), "Drums take");
  EXPECT_EQ(cache.Group(6), 7);
  EXPECT_EQ(cache.Label(6), std::string(32, 'q'));
  EXPECT_EQ(cache.Label(10), "");
  EXPECT_EQ(cache.Label(11), "");
  EXPECT_EQ(cache.Group(1000), 0);
  EXPECT_EQ(cache.Label(1000), "");
  // The rebuild also writes its result to disk, which is what the second load depends on.
  EXPECT_EQ(CacheRecord(5), "2Drums take" + std::string(23, '\0'));

  // Once written, the cache is read rather than rebuilt.
  notice.shown.clear();
  EXPECT_EQ(DirectoryCache::Load(folder.path(), notice).Label(5), "Drums take");
  EXPECT_TRUE(notice.shown.empty());
}

TEST_F(LabelsTest, WithoutLabelFilesNoCacheIsWritten) {
  EXPECT_TRUE(DirectoryCache::Load(folder.path(), notice).Label(1).empty());
  EXPECT_FALSE(PathExists(folder / "dir.cache"));
}

TEST_F(LabelsTest, DamagedCacheFilesAreBounded) {
  // Too long, no terminators and no valid group digits.
  WriteBytes(folder / "dir.cache", std::string(40000, 'A'));
  // 40000 bytes are more than the 33966 of a full cache; the surplus is ignored and no rebuild
  // starts.
  DirectoryCache cache = DirectoryCache::Load(folder.path(), notice);
  EXPECT_TRUE(notice.shown.empty());
  EXPECT_EQ(cache.Group(1), 0);
  EXPECT_EQ(cache.Label(1), std::string(32, 'A'));
  EXPECT_EQ(cache.Label(999), std::string(32, 'A'));

  // Too short: the missing records are empty.
  WriteBytes(folder / "dir.cache", "3abc");
  cache = DirectoryCache::Load(folder.path(), notice);
  // The four bytes fill only the start of record 1, which is still used.
  EXPECT_EQ(cache.Group(1), 3);
  EXPECT_EQ(cache.Label(1), "abc");
  EXPECT_EQ(cache.Group(2), 0);
  EXPECT_EQ(cache.Label(2), "");
}

}  // namespace
