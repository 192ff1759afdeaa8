#include "project/arrangement.h"

#include <gtest/gtest.h>

namespace {

std::vector<int32_t> ClipsInOrder(const Arrangement& arrangement) {
  std::vector<int32_t> clips;
  for (int32_t i = 0; i < arrangement.PartCount(); ++i)
    clips.push_back(static_cast<int32_t>(arrangement.Part(i).clip));
  return clips;
}

TEST(ArrangementTest, PartsStayInStartOrderAndEqualStartsInInsertionOrder) {
  Arrangement arrangement;
  EXPECT_EQ(arrangement.AddPart(0, 1, 960, 100), 1);
  EXPECT_EQ(arrangement.AddPart(1, 2, 0, 100), 1);
  EXPECT_EQ(arrangement.AddPart(2, 3, 960, 100), 3);
  EXPECT_EQ(arrangement.AddPart(3, 4, -480, 100), 1);
  EXPECT_EQ(arrangement.AddPart(11, 5, 960, 0), 5);
  EXPECT_EQ(ClipsInOrder(arrangement), (std::vector<int32_t>{4, 2, 1, 3, 5}));
  const PartRecord& part = arrangement.Part(3);
  EXPECT_EQ(part.track, 2);
  EXPECT_EQ(part.start, 960);
  EXPECT_EQ(part.length, 100u);
  EXPECT_FALSE(part.Selected());
}

TEST(ArrangementTest, RefusesPartsOffTheTracksOrBeyondTheLimit) {
  Arrangement arrangement;
  EXPECT_EQ(arrangement.AddPart(12, 1, 0, 0), 0);
  EXPECT_EQ(arrangement.AddPart(-1, 1, 0, 0), 0);
  for (int32_t i = 0; i < Arrangement::kMaxParts; ++i) ASSERT_GT(arrangement.AddPart(0, 1, 0, 0), 0);
  EXPECT_EQ(arrangement.AddPart(0, 2, 0, 0), 0);
  EXPECT_EQ(arrangement.PartCount(), Arrangement::kMaxParts);
  arrangement.Empty();
  EXPECT_EQ(arrangement.PartCount(), 0);
}

TEST(ArrangementTest, PartsOfAClip) {
  Arrangement arrangement;
  arrangement.AddPart(0, 7, 0, 10);
  arrangement.AddPart(1, 3, 100, 10);
  arrangement.AddPart(2, 7, 200, 10);
  arrangement.AddPart(3, 9, 300, 10);
  EXPECT_EQ(arrangement.FindPartOfClip(7), 0);
  EXPECT_EQ(arrangement.FindPartOfClip(9), 3);
  EXPECT_EQ(arrangement.FindPartOfClip(4), -1);
  EXPECT_TRUE(arrangement.ClipInUse(3));
  EXPECT_FALSE(arrangement.ClipInUse(4));
  EXPECT_EQ(arrangement.UsedClips(), (std::vector<int32_t>{3, 7, 9}));

  EXPECT_EQ(arrangement.SetClipLength(7, 4321), 2);
  EXPECT_EQ(arrangement.Part(0).length, 4321u);
  EXPECT_EQ(arrangement.Part(2).length, 4321u);
  EXPECT_EQ(arrangement.Part(1).length, 10u);
  EXPECT_EQ(arrangement.SetClipLength(4, 1), 0);

  EXPECT_EQ(arrangement.RemovePartsOfClip(7), 2);
  EXPECT_EQ(ClipsInOrder(arrangement), (std::vector<int32_t>{3, 9}));
  arrangement.RemovePart(0);
  arrangement.RemovePart(5);
  EXPECT_EQ(ClipsInOrder(arrangement), (std::vector<int32_t>{9}));
}

TEST(ArrangementTest, SelectsTheFirstPartOfAClip) {
  Arrangement arrangement;
  arrangement.AddPart(0, 1, 0, 10);
  arrangement.AddPart(0, 2, 10, 10);
  arrangement.AddPart(0, 2, 20, 10);
  arrangement.SelectPartOfClip(1);
  arrangement.SelectPartOfClip(2);
  EXPECT_TRUE(arrangement.Part(0).Selected());
  EXPECT_TRUE(arrangement.Part(1).Selected());
  EXPECT_FALSE(arrangement.Part(2).Selected());
  arrangement.UnselectAll();
  for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(arrangement.Part(i).Selected());
}

}  // namespace
