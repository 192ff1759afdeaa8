/*
 * Builds small pool folders and arrangements and checks the rows and selected index of the two
 * clip listings. One listing combines the sample files on disk with their stored label and group,
 * the other collects the clips an arrangement's parts use. Texts reduces a list to its row texts,
 * so content and order compare in one step.
 */
#include "pool/clip_list.h"

#include <gtest/gtest.h>

#include "pool/clip_group.h"
#include "pool/clip_labels.h"
#include "tests/pool/pool_fixture.h"

namespace {

std::vector<std::string> Texts(const ClipList& list) {
  std::vector<std::string> texts;
  for (const ListItem& item : list.items) texts.push_back(item.text);
  return texts;
}

TEST(ClipListTest, ListsThePoolsSampleFilesByCachedGroup) {
  TempFolder folder;
  NoticeLog notice;
  for (int32_t clip : {10, 2, 1000, 0}) WriteClip(folder.path(), clip, {});
  // Clip 0 is stored as Clipboard.wav, so S00000.WAV is no clip, and neither are the lower-case,
  // unnumbered and four-digit names or the folder below.
  WriteBytes(folder / "S00000.WAV", "");
  for (const char* name : {"s00003.wav", "Song.WAV", "S0004.WAV"}) WriteBytes(folder / name, "");
  ASSERT_TRUE(MakeFolder(folder / "S00005.WAV"));
  ASSERT_TRUE(SetClipLabel(folder.path(), 2, "Bass line", notice));
  ASSERT_TRUE(SetClipGroup(folder.path(), 2, 1, notice));
  ASSERT_TRUE(SetClipLabel(folder.path(), 10, "Kit", notice));
  ASSERT_TRUE(SetClipGroup(folder.path(), 10, 2, notice));

  ClipList list = ListPoolClips(folder.path(), 10, kAllClipGroups, true, notice);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"002|Bass line", "010|Kit", "1000|"}));
  EXPECT_EQ(list.items[1].value, 10);
  EXPECT_EQ(list.selected, 1);

  // Clip 10 is in group 2, so filtering by group 1 removes the wanted row and the selection
  // becomes -1.
  list = ListPoolClips(folder.path(), 10, 1, false, notice);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"002"}));
  EXPECT_EQ(list.items[0].value, 2);
  EXPECT_EQ(list.selected, -1);
  EXPECT_EQ(Texts(ListPoolClips(folder.path(), 0, 0, false, notice)), (std::vector<std::string>{"1000"}));
}

TEST(ClipListTest, ListsEachUsedClipOnce) {
  Arrangement arrangement;
  for (int32_t clip : {7, 3, 7, 120}) arrangement.AddPart(0, clip, 0, 10);
  ClipList list = ListUsedClips(arrangement, 7);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"003", "007", "120"}));
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(ListUsedClips(arrangement, 5).selected, -1);
  EXPECT_TRUE(ListUsedClips(Arrangement(), 0).items.empty());
}

}  // namespace
