/*
 * Checks the marker table, a list of limited size, and the text shown for a marker. Insert and
 * Toggle keep the table sorted, whereas AddAsRead appends without sorting, which leaves the order
 * to the next insertion.
 */
#include "project/marker_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Markers(const MarkerTable& table) {
  std::vector<int32_t> ticks;
  for (int32_t i = 0; i < table.Count(); ++i) ticks.push_back(table.Marker(i));
  return ticks;
}

TEST(MarkerTableTest, ToggleRemovesAnExistingMarkerAndAddsItBack) {
  MarkerTable table;
  EXPECT_TRUE(table.Toggle(1920));
  EXPECT_TRUE(table.Toggle(480));
  EXPECT_TRUE(table.Insert(960));
  EXPECT_TRUE(table.Insert(960));  // Insert does not look for an equal marker
  EXPECT_EQ(Markers(table), (std::vector<int32_t>{480, 960, 960, 1920}));
  // Toggle takes out just one of the two equal markers.
  EXPECT_TRUE(table.Toggle(960));
  EXPECT_EQ(Markers(table), (std::vector<int32_t>{480, 960, 1920}));
  EXPECT_TRUE(table.Toggle(480));
  EXPECT_TRUE(table.Toggle(480));
  EXPECT_EQ(Markers(table), (std::vector<int32_t>{480, 960, 1920}));
  // Find returns an index counted from 0, with -1 for no match.
  EXPECT_EQ(table.Find(1920), 2);
  EXPECT_EQ(table.Find(1921), -1);
  table.Delete(0);
  // An index past the end is ignored; the call above removed 480.
  table.Delete(5);
  EXPECT_EQ(Markers(table), (std::vector<int32_t>{960, 1920}));
  table.DeleteAll();
  EXPECT_EQ(table.Count(), 0);
}

TEST(MarkerTableTest, ATwentyFifthMarkerIsRefused) {
  MarkerTable table;
  // The ticks fall from 11520 to 480, so each marker has to be inserted in front of the earlier
  // ones.
  for (int32_t i = 0; i < MarkerTable::kMaxMarkers; ++i) ASSERT_TRUE(table.Insert((24 - i) * 480));
  const std::vector<int32_t> full = Markers(table);
  EXPECT_EQ(full.front(), 480);
  EXPECT_FALSE(table.Toggle(100));
  EXPECT_FALSE(table.Insert(100));
  EXPECT_FALSE(table.AddAsRead(100));
  EXPECT_EQ(Markers(table), full);
  // Removing still works when full.
  EXPECT_TRUE(table.Toggle(480));
  EXPECT_EQ(table.Count(), MarkerTable::kMaxMarkers - 1);
}

TEST(MarkerTableTest, MarkersReadInAnyOrderAreSortedByTheNextInsertion) {
  MarkerTable table;
  for (int32_t tick : {3000, -480, 100}) ASSERT_TRUE(table.AddAsRead(tick));
  EXPECT_EQ(Markers(table), (std::vector<int32_t>{3000, -480, 100}));
  EXPECT_EQ(table.Find(100), 2);
  // The insertion sorts the whole table and not just the new marker. Read as unsigned, -480 is
  // 4294966816.
  ASSERT_TRUE(table.Insert(2000));
  // Ticks are ordered as unsigned numbers, so a negative tick comes last.
  EXPECT_EQ(Markers(table), (std::vector<int32_t>{100, 2000, 3000, -480}));
}

}  // namespace

// A bar has 1920 ticks and a beat 480, so 24497 is bar 12, beat 3, tick 17. Time mode counts 960
// ticks to a second: 62640 / 960 = 65.25 seconds.
TEST(MarkerText, BarBeatAndTickFromZeroOrTheTime) {
  struct Case {
    int32_t tick;
    bool timeMode;
    const char* text;
  } cases[] = {
      {0, false, "0000:0:000"},
      {1920, false, "0001:0:000"},
      {1920 * 12 + 480 * 3 + 17, false, "0012:3:017"},
      {480 * 2 * 65 + 240, true, "0:01:05.250"},  // a bar is a second in time mode
  };
  for (const Case& c : cases) EXPECT_EQ(MarkerText(c.tick, c.timeMode), c.text) << c.tick;
}
