#include <gtest/gtest.h>

#include <vector>

#include "project/arrangement.h"

namespace {

std::vector<int32_t> SelectedClips(const Arrangement& arrangement) {
  std::vector<int32_t> clips;
  for (int32_t i = 0; i < arrangement.PartCount(); ++i) {
    if (arrangement.Part(i).Selected()) clips.push_back(static_cast<int32_t>(arrangement.Part(i).clip));
  }
  return clips;
}

// Parts on tracks 0..2; clip 4 has length 0, as a part being recorded has.
class PartSelectionTest : public ::testing::Test {
 protected:
  PartSelectionTest() {
    arrangement.AddPart(0, 1, 0, 1000);
    arrangement.AddPart(0, 2, 500, 1000);
    arrangement.AddPart(1, 3, 2000, 500);
    arrangement.AddPart(2, 4, 100, 0);
    arrangement.AddPart(2, 5, 3000, 100);
  }

  Arrangement arrangement;
};

TEST_F(PartSelectionTest, RectangleSelectsOverlappingPartsAndUnselectsTheRest) {
  const struct {
    int32_t firstTrack, lastTrack, from, to;
    std::vector<int32_t> selected;
  } kCases[] = {
      {0, 0, 0, 10000, {1, 2}},   {0, 2, 1500, 2000, {2, 3}},  // end >= from and start <= to: touching counts
      {0, 2, 1501, 1999, {}},                                  // the gap between them
      {2, 2, 0, 200, {}},                                      // the empty part is never selected
      {1, 2, 2500, 3000, {3, 5}}, {0, 12, -480, 0, {1}},
  };
  for (const auto& c : kCases) {
    arrangement.SelectAt(2, 3050);  // something selected beforehand
    EXPECT_EQ(arrangement.SelectInRectangle(c.firstTrack, c.lastTrack, c.from, c.to),
              static_cast<int32_t>(c.selected.size()));
    EXPECT_EQ(SelectedClips(arrangement), c.selected) << c.firstTrack << " " << c.from;
  }
}

TEST_F(PartSelectionTest, SelectAllReachesEveryTick) {
  arrangement.AddPart(3, 6, -480, 2000);
  arrangement.AddPart(11, 7, 5000000, 100);  // beyond the longest song at 120 bpm
  EXPECT_EQ(arrangement.SelectAll(), 6);
  EXPECT_EQ(SelectedClips(arrangement), (std::vector<int32_t>{6, 1, 2, 3, 5, 7}));
}

TEST_F(PartSelectionTest, SelectAtTakesTheLaterOfOverlappingParts) {
  arrangement.SelectInRectangle(1, 1, 0, 10000);
  EXPECT_TRUE(arrangement.SelectAt(0, 700));  // parts 1 and 2 both cover it
  EXPECT_EQ(SelectedClips(arrangement), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(arrangement.ClipAt(0, 700), 2);
  EXPECT_EQ(arrangement.ClipAt(0, 1500), 2);  // the end is inside
  EXPECT_EQ(arrangement.ClipAt(0, 1501), -1);
  EXPECT_EQ(arrangement.ClipAt(2, 100), -1);  // only the empty part is there

  EXPECT_FALSE(arrangement.SelectAt(2, 100));
  EXPECT_TRUE(SelectedClips(arrangement).empty());
}

TEST_F(PartSelectionTest, NextSelectedSkipsEmptyParts) {
  arrangement.SelectPartOfClip(2);
  arrangement.SelectPartOfClip(4);
  arrangement.SelectPartOfClip(5);
  // List order: clips 1, 4, 2, 3, 5.
  EXPECT_EQ(arrangement.NextSelected(0), 3);
  EXPECT_EQ(arrangement.NextSelected(3), 5);
  EXPECT_EQ(arrangement.NextSelected(5), 0);
  arrangement.UnselectAll();
  EXPECT_EQ(arrangement.NextSelected(0), 0);
}

}  // namespace
