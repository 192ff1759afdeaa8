/*
 * Checks the edits that act on the selected parts of an arrangement, and the snapping they rely
 * on. A test adds parts, selects some by clip or rectangle, runs an edit and reads the parts back
 * in list order, which follows their starts. Copy and cut fill a clipboard inside the arrangement
 * that Paste reads without emptying it. Paste, clone and duplicate return a count with a result
 * code, so an edit that stopped halfway can be told from a complete one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/op_result.h"
#include "project/arrangement.h"
#include "project/song_position.h"

namespace {

// The fields of a part that these tests compare. Length is left out, so the tests check it through
// ProjectLength where it matters.
struct Placement {
  uint32_t clip;
  int32_t track;
  int32_t start;
  bool selected;

  bool operator==(const Placement&) const = default;
};

// Lets gtest print a readable list when two vectors differ. It must stay in the namespace of
// Placement, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Placement& p) {
  return out << "{" << p.clip << ", " << p.track << ", " << p.start << ", " << p.selected << "}";
}

std::vector<Placement> Placements(const Arrangement& arrangement) {
  std::vector<Placement> placements;
  for (int32_t i = 0; i < arrangement.PartCount(); ++i) {
    const PartRecord& part = arrangement.Part(i);
    placements.push_back({part.clip, part.track, part.start, part.Selected()});
  }
  return placements;
}

TEST(PartEditingTest, MovesStopAtTheStartLimitsAndTheOuterTracks) {
  // The lowest start depends on the length: 200 - 1000 = -800 is held at -480 for a part of 2000
  // ticks, while one of 480 or less stops at 0. Tracks stay within 0 to 11. In the last case the
  // sum would pass the largest int32_t, so the start stops there.
  const struct {
    uint32_t length;
    int32_t start, track, tickOffset, trackOffset;
    int32_t newStart, newTrack;
  } kCases[] = {
      {100, 200, 0, -500, 0, 0, 0},  // one beat or shorter: not before 0
      {480, 200, 0, -500, 0, 0, 0},      {2000, 200, 0, -500, 0, -300, 0},  // longer: down to minus one beat
      {2000, 200, 0, -1000, 0, -480, 0}, {100, 200, 11, 0, 1, 200, 11},
      {100, 200, 3, 960, -5, 1160, 0},   {100, 2147483000, 5, 1000, 2, 2147483647, 7},
  };
  for (const auto& c : kCases) {
    Arrangement arrangement;
    arrangement.AddPart(c.track, 1, c.start, c.length);
    arrangement.AddPart(0, 2, 0, 100);  // not selected: stays
    arrangement.SelectPartOfClip(1);
    arrangement.MoveSelected(c.tickOffset, c.trackOffset);
    // A move can change the index of a part, so it is looked up again by its clip number.
    const PartRecord& part = arrangement.Part(arrangement.FindPartOfClip(1));
    EXPECT_EQ(part.start, c.newStart) << c.length << " " << c.tickOffset;
    EXPECT_EQ(part.track, c.newTrack) << c.trackOffset;
    EXPECT_EQ(arrangement.Part(arrangement.FindPartOfClip(2)).start, 0);
  }
}

TEST(PartEditingTest, AMoveReSortsKeepingTheListOrderOfEqualStarts) {
  Arrangement arrangement;
  arrangement.AddPart(0, 1, 0, 100);
  arrangement.AddPart(0, 2, 480, 100);
  arrangement.AddPart(0, 3, 960, 100);
  arrangement.AddPart(0, 4, 1440, 100);
  arrangement.SelectPartOfClip(1);
  arrangement.SelectPartOfClip(2);
  // Clip 1 lands on 960, where clip 3 already starts, and goes first because it came first before
  // the move. The project then ends with clip 4, at 1440 + 100 = 1540.
  arrangement.MoveSelected(960, 1);
  EXPECT_EQ(Placements(arrangement),
            (std::vector<Placement>{
                {1, 1, 960, true}, {3, 0, 960, false}, {2, 1, 1440, true}, {4, 0, 1440, false}}));
  EXPECT_EQ(arrangement.ProjectLength(), 1540);
}

TEST(PartEditingTest, SnapRoundsHalvesAwayFromZero) {
  Arrangement arrangement;
  // A grid of 0 or less leaves the tick alone. In the last case rounding up would give 2147484000,
  // which does not fit, so the result is held at the largest int32_t.
  const struct {
    int32_t grid, tick, snapped;
  } kCases[] = {{480, 239, 0},
                {480, 240, 480},
                {480, -240, -480},
                {480, -239, 0},
                {480, 719, 480},
                {480, 720, 960},
                {160, 80, 160},
                {160, 79, 0},
                {0, 123, 123},
                {-5, 123, 123},
                {1000, 2147483647, 2147483647}};
  for (const auto& c : kCases) {
    arrangement.SetGrid(c.grid);
    EXPECT_EQ(arrangement.Snap(c.tick), c.snapped) << c.grid << " " << c.tick;
  }
}

TEST(PartEditingTest, QuantizeSnapsSelectedStartsAndCountsTheMoved) {
  Arrangement arrangement;
  arrangement.AddPart(0, 1, 250, 100);
  arrangement.AddPart(0, 2, 480, 100);  // already on the grid
  arrangement.AddPart(0, 3, 700, 2000);
  arrangement.AddPart(0, 4, 1000, 100);  // not selected
  arrangement.AddPart(1, 5, -480, 2000);
  // Clips 1, 2, 3 and 5 overlap this range; clip 4 starts at 1000, beyond its end.
  arrangement.SelectInRectangle(0, 1, -1000, 900);
  arrangement.SetGrid(480);
  // 250 moves up to 480 and 700 down to 480. Clips 2 and 5 are selected too, but already lie on
  // the grid and are not counted.
  EXPECT_EQ(arrangement.QuantizeSelected(), 2);
  EXPECT_EQ(
      Placements(arrangement),
      (std::vector<Placement>{
          {5, 1, -480, true}, {1, 0, 480, true}, {2, 0, 480, true}, {3, 0, 480, true}, {4, 0, 1000, false}}));
  // -480 would snap to -960, below the lowest start a part may have.
  arrangement.SetGrid(960);
  // The three parts at 480 are halfway between 0 and 960 and round up.
  EXPECT_EQ(arrangement.QuantizeSelected(), 3);
  EXPECT_EQ(arrangement.Part(0).start, -480);
  EXPECT_EQ(arrangement.Part(1).start, 960);
  arrangement.SetGrid(0);
  arrangement.AddPart(2, 6, -100, 100);  // loaded below its lowest start: no grid, no move
  arrangement.SelectPartOfClip(6);
  EXPECT_EQ(arrangement.QuantizeSelected(), 0);
}

TEST(PartEditingTest, PasteLandsTheEarliestPartOnTheTick) {
  Arrangement arrangement;
  arrangement.AddPart(2, 1, 960, 100);
  arrangement.AddPart(1, 2, 480, 100);
  arrangement.AddPart(3, 3, 5000, 100);
  arrangement.SelectInRectangle(0, 11, 0, 1000);
  EXPECT_EQ(arrangement.CopySelected(), 2);

  // The earliest copied start is 480, so both parts shift by 520 and 960 becomes 1480. Tracks are
  // kept, and the selection passes from the sources to the pasted parts.
  const Arrangement::EditResult pasted = arrangement.Paste(1000);
  EXPECT_EQ(pasted.count, 2);
  EXPECT_EQ(pasted.result, kOpSuccess);
  EXPECT_EQ(Placements(arrangement), (std::vector<Placement>{{2, 1, 480, false},
                                                             {1, 2, 960, false},
                                                             {2, 1, 1000, true},
                                                             {1, 2, 1480, true},
                                                             {3, 3, 5000, false}}));
  // The clipboard stays for the next paste.
  EXPECT_EQ(arrangement.Paste(-100).count, 2);
  // Paste does not apply the start limit of a move: this part has 100 ticks and still begins
  // before 0. The other follows 480 later, at 380.
  EXPECT_EQ(arrangement.Part(0).start, -100);
  EXPECT_EQ(arrangement.Part(1).start, 380);
}

TEST(PartEditingTest, CutEmptiesTheSelectionIntoTheClipboard) {
  Arrangement arrangement;
  arrangement.AddPart(0, 1, 0, 100);
  arrangement.AddPart(1, 2, 480, 3000);
  arrangement.AddPart(2, 3, 960, 100);
  arrangement.SelectPartOfClip(2);
  arrangement.SelectPartOfClip(3);
  EXPECT_EQ(arrangement.CutSelected(), 2);
  EXPECT_EQ(Placements(arrangement), (std::vector<Placement>{{1, 0, 0, false}}));
  // The length follows the remaining parts: only clip 1 is left, and it ends at 100.
  EXPECT_EQ(arrangement.ProjectLength(), 100);
  EXPECT_EQ(arrangement.ClipboardCount(), 2);

  arrangement.DeleteSelected();  // nothing selected
  EXPECT_EQ(arrangement.PartCount(), 1);
  // Copy with nothing selected empties the clipboard.
  EXPECT_EQ(arrangement.CopySelected(), 0);
  EXPECT_EQ(arrangement.Paste(0).count, 0);
}

TEST(PartEditingTest, ClonesAreSelectedInPlaceOfTheirSources) {
  Arrangement arrangement;
  arrangement.AddPart(0, 1, 0, 100);
  arrangement.AddPart(1, 2, 0, 100);
  arrangement.AddPart(2, 3, 480, 100);
  arrangement.SelectPartOfClip(1);
  arrangement.SelectPartOfClip(2);
  // A clone keeps the clip, track and start of its source. Only the clones end up selected, so a
  // move after this would leave the sources in place.
  const Arrangement::EditResult cloned = arrangement.CloneSelected();
  EXPECT_EQ(cloned.count, 2);
  EXPECT_EQ(cloned.result, kOpSuccess);
  // Copies are made from the last selected part to the first, each after the parts of its start.
  EXPECT_EQ(Placements(arrangement),
            (std::vector<Placement>{
                {1, 0, 0, false}, {2, 1, 0, false}, {2, 1, 0, true}, {1, 0, 0, true}, {3, 2, 480, false}}));
}

TEST(PartEditingTest, DuplicatesPlayNewClipsAndStopAtTheFirstFailure) {
  Arrangement arrangement;
  arrangement.AddPart(0, 1, 0, 100);
  arrangement.AddPart(1, 2, 480, 100);
  arrangement.AddPart(2, 3, 960, 100);
  arrangement.SelectAll();
  std::vector<int32_t> copied;
  // Plays the part of the clip pool: it returns the clip number plus 10, but reports a full pool
  // for clip 1.
  const auto copier = [&](int32_t clip) {
    copied.push_back(clip);
    return clip == 1 ? Arrangement::ClipCopy{0, kOpPoolFull} : Arrangement::ClipCopy{clip + 10, kOpSuccess};
  };
  // Work goes from the last selected part to the first, so clips 3 and 2 are copied before clip 1
  // fails. The two copies stay, and the part of clip 1 remains selected because nothing replaced
  // it.
  const Arrangement::EditResult duplicated = arrangement.DuplicateSelected(copier);
  EXPECT_EQ(duplicated.count, 2);
  EXPECT_EQ(duplicated.result, kOpPoolFull);
  EXPECT_EQ(copied, (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(
      Placements(arrangement),
      (std::vector<Placement>{
          {1, 0, 0, true}, {2, 1, 480, false}, {12, 1, 480, true}, {3, 2, 960, false}, {13, 2, 960, true}}));
}

TEST(PartEditingTest, AFullArrangementStopsAddingWithTheClipLimit) {
  Arrangement arrangement;
  // These parts have length 0, so SelectAll passes over them. Two real parts fill the arrangement
  // and RemovePart frees one place, which leaves two selected parts with room for one copy.
  for (int32_t i = 0; i < Arrangement::kMaxParts - 2; ++i) ASSERT_GT(arrangement.AddPart(0, 9, 0, 0), 0);
  arrangement.AddPart(1, 1, 480, 100);
  arrangement.AddPart(2, 2, 960, 100);
  arrangement.RemovePart(0);
  arrangement.SelectAll();
  EXPECT_EQ(arrangement.CopySelected(), 2);

  const Arrangement::EditResult cloned = arrangement.CloneSelected();
  EXPECT_EQ(cloned.count, 1);
  EXPECT_EQ(cloned.result, kOpClipLimit);
  EXPECT_EQ(arrangement.PartCount(), Arrangement::kMaxParts);
  const PartRecord& clone = arrangement.Part(Arrangement::kMaxParts - 1);  // the last part went first
  EXPECT_EQ(clone.clip, 2u);
  EXPECT_TRUE(clone.Selected());

  bool copierCalled = false;
  const auto copier = [&](int32_t) {
    copierCalled = true;
    return Arrangement::ClipCopy{5, kOpSuccess};
  };
  // The clone took the last place, so the limit has to be found before the copier runs. Otherwise
  // a new clip would be left with no part to play it.
  EXPECT_EQ(arrangement.DuplicateSelected(copier).result, kOpClipLimit);
  EXPECT_FALSE(copierCalled);  // no clip is copied for a part that cannot be added
  const Arrangement::EditResult pasted = arrangement.Paste(0);
  EXPECT_EQ(pasted.count, 0);
  EXPECT_EQ(pasted.result, kOpClipLimit);
}

TEST(PartEditingTest, DragOffsetSnapsPixelsToTheGrid) {
  SongPosition song;
  song.SetBeatSize(16);  // 30 ticks per pixel
  Arrangement arrangement;
  const struct {
    // Pixels become ticks, snap to the grid and go back to pixels. With a grid of 480, 7 pixels
    // are 210 ticks and snap to 0, while 8 are 240 and snap to 480, which is 16 pixels. -25 pixels
    // are -750 ticks, which snap to -960, or -32 pixels.
    int32_t grid, pixels, tracks;
    int32_t x;
  } kCases[] = {{480, 7, 1, 0}, {480, 8, 1, 16}, {480, -8, -2, -16}, {480, -25, 0, -32},
                {240, 5, 0, 8}, {0, 7, 3, 7},    {480, 0, 2, 0}};
  for (const auto& c : kCases) {
    arrangement.SetGrid(c.grid);
    arrangement.SetDragOffset(c.pixels, c.tracks, song);
    EXPECT_EQ(arrangement.DragOffsetX(), c.x) << c.grid << " " << c.pixels;
    // The vertical offset is a number of tracks and passes through without snapping.
    EXPECT_EQ(arrangement.DragOffsetY(), c.tracks);
  }
}

}  // namespace
