/*
 * Checks that SetLoopPoints gives the arrangement and the editor the same loop points. The fixture
 * holds both positions, and Expect reads them back after Set. A point can be a tick, left
 * unchanged or cleared, and a cleared point reads as -2.
 */
#include "project/loop_points.h"

#include <gtest/gtest.h>

#include "project/song_position.h"

namespace {

class LoopPointsTest : public ::testing::Test {
 protected:
  void Set(int32_t start, int32_t end) { SetLoopPoints(arrangement, editor, start, end); }
  void Expect(int32_t start, int32_t end) {
    EXPECT_EQ(arrangement.LoopStart(), start);
    EXPECT_EQ(arrangement.LoopEnd(), end);
    EXPECT_EQ(editor.LoopStart(), start);
    EXPECT_EQ(editor.LoopEnd(), end);
  }

  SongPosition arrangement;
  SongPosition editor;
};

TEST_F(LoopPointsTest, EachCommandSetsItsPointOnBothPositionsWithoutReordering) {
  Set(kLoopPointUnchanged, 1920);
  Expect(0, 1920);
  Set(3840, kLoopPointUnchanged);
  Expect(3840, 1920);
  Set(kLoopPointUnchanged, kLoopPointUnchanged);
  Expect(3840, 1920);
  Set(1000, 5000);
  Set(kLoopPointCleared, kLoopPointCleared);
  Expect(-2, -2);
}

TEST_F(LoopPointsTest, TheSameTickForBothPoints) {
  const struct {
    int32_t tick;
    int32_t start, end;
  } kCases[] = {
      {1000, 5000, 1000},  // the current start: the points swap roles
      {5000, 1000, 5000},  // the current end: no change
      {3000, 3000, 3000},
  };
  for (const auto& c : kCases) {
    // The outcome depends on the points already set, so each case starts again from 1000 and 5000.
    Set(1000, 5000);
    Set(c.tick, c.tick);
    Expect(c.start, c.end);
  }
}

TEST_F(LoopPointsTest, ClearingClearsWhenOnePointIsAlreadyCleared) {
  Set(kLoopPointCleared, kLoopPointCleared);
  Set(kLoopPointUnchanged, 5000);
  Expect(-2, 5000);
  // The two arguments are equal and the start is already cleared, yet this must not swap the
  // points as an equal tick would.
  Set(kLoopPointCleared, kLoopPointCleared);
  Expect(-2, -2);
}

}  // namespace
