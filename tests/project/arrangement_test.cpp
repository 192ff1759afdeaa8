/*
 * Checks the list of parts that makes up a song: its order, its lengths, and the queries and edits
 * that go by clip number. Parts are kept sorted by start tick, so an index is valid only until the
 * next insertion or removal. The project length follows from the part ends and has to be right
 * after any edit tried here. The same object also holds controller events, track colours and a
 * clipboard, which share its scan position or its reset.
 */
#include "project/arrangement.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace {

std::vector<int32_t> ClipsInOrder(const Arrangement& arrangement) {
  std::vector<int32_t> clips;
  for (int32_t i = 0; i < arrangement.PartCount(); ++i)
    clips.push_back(static_cast<int32_t>(arrangement.Part(i).clip));
  return clips;
}

TEST(ArrangementTest, PartsStayInStartOrderAndEqualStartsInInsertionOrder) {
  Arrangement arrangement;
  // The arguments are track, clip, start and length. The result is the 1-based place where the
  // part landed, which leaves 0 free to mean refused, while Part() counts from 0.
  EXPECT_EQ(arrangement.AddPart(0, 1, 960, 100), 1);
  EXPECT_EQ(arrangement.AddPart(1, 2, 0, 100), 1);
  EXPECT_EQ(arrangement.AddPart(2, 3, 960, 100), 3);
  EXPECT_EQ(arrangement.AddPart(3, 4, -480, 100), 1);
  EXPECT_EQ(arrangement.AddPart(11, 5, 960, 0), 5);
  EXPECT_EQ(ClipsInOrder(arrangement), (std::vector<int32_t>{4, 2, 1, 3, 5}));
  // Clip 3 went in at place 3, index 2, and the later part at -480 pushed it to index 3.
  const PartRecord& part = arrangement.Part(3);
  EXPECT_EQ(part.track, 2);
  EXPECT_EQ(part.start, 960);
  EXPECT_EQ(part.length, 100u);
  EXPECT_FALSE(part.Selected());
}

TEST(ArrangementTest, RefusesPartsOffTheTracksOrBeyondTheLimit) {
  Arrangement arrangement;
  // Tracks run from 0 to 11, so 12 and -1 are the nearest values outside on either side.
  EXPECT_EQ(arrangement.AddPart(12, 1, 0, 0), 0);
  EXPECT_EQ(arrangement.AddPart(-1, 1, 0, 0), 0);
  for (int32_t i = 0; i < Arrangement::kMaxParts; ++i) ASSERT_GT(arrangement.AddPart(0, 1, 0, 0), 0);
  EXPECT_EQ(arrangement.AddPart(0, 2, 0, 0), 0);
  EXPECT_EQ(arrangement.PartCount(), Arrangement::kMaxParts);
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
  // The list is in ascending clip order without duplicates, although clip 7 has two parts and
  // comes first in the song.
  EXPECT_EQ(arrangement.UsedClips(), (std::vector<int32_t>{3, 7, 9}));

  // Clip-wide edits return how many parts they touched, and 0 for a clip without parts.
  EXPECT_EQ(arrangement.SetClipLength(7, 4321), 2);
  EXPECT_EQ(arrangement.Part(0).length, 4321u);
  EXPECT_EQ(arrangement.Part(2).length, 4321u);
  EXPECT_EQ(arrangement.Part(1).length, 10u);
  EXPECT_EQ(arrangement.SetClipLength(4, 1), 0);

  EXPECT_EQ(arrangement.RemovePartsOfClip(7), 2);
  EXPECT_EQ(ClipsInOrder(arrangement), (std::vector<int32_t>{3, 9}));
  arrangement.RemovePart(0);
  // Only one part is left, so index 5 is out of range and the call must change nothing.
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

TEST(ArrangementTest, ProjectLengthIsTheGreatestEndAndStaysCurrent) {
  Arrangement arrangement;
  arrangement.AddPart(0, 1, -480, 100);
  // The only part ends at -480 + 100 = -380, before the song's start, and the length does not go
  // below 0.
  EXPECT_EQ(arrangement.ProjectLength(), 0);
  arrangement.AddPart(0, 2, 1000, 500);
  arrangement.AddPart(1, 3, 200, 2000);
  EXPECT_EQ(arrangement.ProjectLength(), 2200);
  arrangement.SetClipLength(3, 10);
  // Clip 3 now ends at 200 + 10 = 210, so the greatest end falls back to clip 2's 1000 + 500.
  EXPECT_EQ(arrangement.ProjectLength(), 1500);
  arrangement.RemovePart(arrangement.FindPartOfClip(2));
  EXPECT_EQ(arrangement.ProjectLength(), 210);
  // An end beyond 32 bits is held at the largest tick.
  arrangement.AddPart(2, 4, std::numeric_limits<int32_t>::max(), 4000000000u);
  EXPECT_EQ(arrangement.ProjectLength(), std::numeric_limits<int32_t>::max());
  arrangement.RemovePartsOfClip(4);
  EXPECT_EQ(arrangement.ProjectLength(), 210);
}

TEST(ArrangementTest, LengthsComeFromTheClipsSampleCounts) {
  SongPosition song;  // 120 bpm: 45.9375 samples per tick
  const std::map<int32_t, int32_t> samples = {{1, 4410}, {2, 0}, {3, 459375}};
  // The map's at() throws for an unlisted clip, so asking for the count of a clip without a part
  // would fail the test.
  const Arrangement::SampleCounter counter = [&](int32_t clip) { return samples.at(clip); };
  Arrangement arrangement;
  arrangement.AddPart(0, 1, 0, 96);
  arrangement.AddPart(0, 2, 100, 7);
  arrangement.AddPart(1, 3, 200, 0);
  arrangement.AddPart(2, 1, 300, 1);
  // Verify counts the parts whose length disagrees with their clip without correcting them. 4410 /
  // 45.9375 is 96, so only the first part is right; the others should be 0, 10000 and 96 ticks.
  EXPECT_EQ(arrangement.Verify(counter, song), 3);

  arrangement.RefreshLengths(counter, song);
  EXPECT_EQ(arrangement.Verify(counter, song), 0);
  const uint32_t kLengths[] = {96, 0, 10000, 96};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(arrangement.Part(i).length, kLengths[i]) << i;
  EXPECT_EQ(arrangement.ProjectLength(), 10200);
}

TEST(ArrangementTest, StartScanFindsTheFirstPartStillSoundingAndTheNextEvent) {
  Arrangement arrangement;
  arrangement.AddPart(0, 1, 0, 1000);  // ends at 1000
  arrangement.AddPart(1, 2, 100, 100);
  arrangement.AddPart(2, 3, 500, 100);
  arrangement.Controllers().Set(17, 0, 0, 1);
  arrangement.Controllers().Set(17, 0, 600, 2);
  ControllerEvent due[4];

  // A part whose end equals the tick still counts, so 1000 finds part 0 and 1001 finds none, given
  // as the part count, 3. An event exactly on the tick is still to come, so 600 yields the value
  // 2.
  const struct {
    int32_t tick;
    int32_t part;
    int32_t firstValue;  // of the controller events from the scan on
  } kCases[] = {{0, 0, 1}, {600, 0, 2}, {1000, 0, -1}, {1001, 3, -1}, {-100, 0, 1}};
  for (const auto& c : kCases) {
    arrangement.StartScanAt(c.tick);
    EXPECT_EQ(arrangement.PlayScanPart(), c.part) << c.tick;
    // Advancing moves the event position to the far end, so each case depends on StartScanAt to
    // set it again, backwards too, as from 1001 to -100.
    const int32_t count = arrangement.Controllers().Advance(100000, due);
    EXPECT_EQ(count == 0 ? -1 : due[0].value, c.firstValue) << c.tick;
  }
}

TEST(ArrangementTest, ResetEmptiesPartsEventsAndColoursButKeepsTheClipboard) {
  Arrangement arrangement;
  arrangement.AddPart(3, 1, 960, 100);
  arrangement.SelectAll();
  arrangement.CopySelected();
  arrangement.Controllers().Set(17, 0, 0, 10);
  arrangement.Colours().Set(4, 9);
  arrangement.Reset();
  EXPECT_EQ(arrangement.PartCount(), 0);
  EXPECT_EQ(arrangement.ProjectLength(), 0);
  EXPECT_EQ(arrangement.Controllers().Count(), 0);
  EXPECT_EQ(arrangement.Colours().Index(4), 0);
  // Pasting one part proves that the copy made before the reset is still there.
  EXPECT_EQ(arrangement.Paste(0).count, 1);
}

}  // namespace
