/*
 * Checks the controller event list: edits put events on a grid of 60 ticks and keep them in tick
 * order, while playback takes them out in batches. Edits and playback share the list and its scan
 * position. StartScanAt places that position, Advance moves it past what it handed out, and an
 * edit must leave it before the same unplayed event. The last test runs both sides on two threads.
 */
#include "project/controllers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr uint8_t kVolume = 17;  // "Mixer Volume", parameter 1
constexpr uint8_t kPan = 18;

// The size of the buffer limits how many events one call can return; only the first `count`
// entries are filled in and read.
std::vector<int32_t> AdvanceTicks(ControllerList& list, int32_t tick, size_t room) {
  std::vector<ControllerEvent> due(room);
  std::vector<int32_t> ticks;
  const int32_t count = list.Advance(tick, due);
  for (int32_t i = 0; i < count; ++i) ticks.push_back(due[i].tick);
  return ticks;
}

TEST(ControllersTest, EventLayoutIsTheFileRecord) {
  // The target byte holds two numbers: in 0x54 the low four bits give type 4 and the high four
  // bits parameter 5.
  const ControllerEvent event{0x54, 3, 64, 0, -60};
  EXPECT_EQ(event.Type(), 4);
  EXPECT_EQ(event.Parameter(), 5);
}

TEST(ControllersTest, SetStepsTheTickLimitsTheValueAndReplacesInItsStep) {
  ControllerList list;
  // Ticks are cut to a multiple of 60 towards zero, so -59 becomes 0 and -61 becomes -60. Values
  // are held within 0 to 64.
  const struct {
    int32_t tick, value;
    int32_t storedTick, storedValue;
  } kCases[] = {
      {119, 10, 60, 10}, {-59, 20, 0, 20}, {-61, 30, -60, 30}, {200, 200, 180, 64}, {239, -5, 180, 0}};
  for (const auto& c : kCases) {
    ASSERT_TRUE(list.Set(kVolume, 2, c.tick, c.value));
    // Find returns a position counted from 1, with 0 for no match, hence the - 1 for Event.
    const int32_t found = list.Find(kVolume, 2, c.storedTick);
    ASSERT_GT(found, 0) << c.tick;
    EXPECT_EQ(list.Event(found - 1).value, c.storedValue) << c.tick;
  }
  EXPECT_EQ(list.Count(), 4);                // 239 replaced the value set at 200
  EXPECT_EQ(list.Find(kVolume, 2, 119), 0);  // Find matches the stored tick exactly

  // Another target byte or track is another lane.
  ASSERT_TRUE(list.Set(kPan, 2, 60, 1));
  // Track 11 is the last one accepted. The two refused calls below must leave the count at 4 + 2 =
  // 6.
  ASSERT_TRUE(list.Set(kVolume, 11, 60, 2));
  EXPECT_FALSE(list.Set(kVolume, 12, 60, 3));
  EXPECT_FALSE(list.Set(kVolume, -1, 60, 3));
  EXPECT_EQ(list.Count(), 6);
  for (int32_t i = 1; i < list.Count(); ++i) EXPECT_LE(list.Event(i - 1).tick, list.Event(i).tick);
}

TEST(ControllersTest, DeleteAndClearLaneRemoveOnlyTheirEvents) {
  ControllerList list;
  for (int32_t tick = 0; tick < 600; tick += 60) {
    list.Set(kVolume, 0, tick, tick / 60);
    list.Set(kVolume, 1, tick, 1);
    list.Set(kPan, 0, tick, 2);
  }
  EXPECT_TRUE(list.Delete(kVolume, 0, 130));  // the step of 120
  EXPECT_FALSE(list.Delete(kVolume, 0, 120));
  EXPECT_FALSE(list.Delete(kVolume, 5, 0));
  EXPECT_EQ(list.ClearLane(kVolume, 1), 10);
  EXPECT_EQ(list.ClearLane(kVolume, 1), 0);
  // 30 events were set; one deletion and a cleared lane of 10 leave 19.
  EXPECT_EQ(list.Count(), 19);
  EXPECT_EQ(list.Events()[0].target, kVolume);
  EXPECT_EQ(list.Events()[4].tick, 120);  // volume 0 at 120 went; pan 0 at 120 stays
  EXPECT_EQ(list.Events()[4].target, kPan);
  list.DeleteAll();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ControllersTest, AdvanceHandsOutDueEventsOnceAndInTickOrder) {
  ControllerList list;
  const int32_t kTicks[] = {600, 0, 300, 60, 300, 1200};
  for (int32_t track = 0; track < 6; ++track) list.Set(kVolume, track, kTicks[track], 1);
  EXPECT_EQ(AdvanceTicks(list, -1, 8), (std::vector<int32_t>{}));
  EXPECT_EQ(AdvanceTicks(list, 300, 2), (std::vector<int32_t>{0, 60}));  // room for two: the rest waits
  EXPECT_EQ(AdvanceTicks(list, 300, 8), (std::vector<int32_t>{300, 300}));
  EXPECT_EQ(AdvanceTicks(list, 300, 8), (std::vector<int32_t>{}));
  EXPECT_EQ(AdvanceTicks(list, 5000, 8), (std::vector<int32_t>{600, 1200}));
  // The scan restarts at the first event not before the given tick: 301 skips both events at 300,
  // and -100 goes back to the front.
  list.StartScanAt(301);
  EXPECT_EQ(AdvanceTicks(list, 5000, 8), (std::vector<int32_t>{600, 1200}));
  list.StartScanAt(-100);
  EXPECT_EQ(AdvanceTicks(list, 0, 8), (std::vector<int32_t>{0}));
}

TEST(ControllersTest, EditsDuringPlaybackNeitherRepeatNorSkipEvents) {
  ControllerList list;
  for (int32_t tick = 0; tick <= 600; tick += 60) list.Set(kVolume, 0, tick, 1);
  ASSERT_EQ(AdvanceTicks(list, 300, 16).size(), 6u);
  // The scan stands after the event at 300. An insertion before it shifts the later events up, so
  // an unadjusted position would play 300 again; a deletion shifts them down and would make it
  // miss 360.
  list.Set(kPan, 0, 120, 5);     // in the past: not played now
  list.Delete(kVolume, 0, 240);  // in the past as well
  list.ClearLane(kPan, 0);
  list.Set(kPan, 0, 360, 5);
  EXPECT_EQ(AdvanceTicks(list, 420, 16), (std::vector<int32_t>{360, 360, 420}));
}

TEST(ControllersTest, PlaybackDuringEditsOnlySeesWholeEventsInTickOrder) {
  ControllerList list;
  std::atomic<bool> done = false;
  std::atomic<int32_t> broken = 0, seen = 0;
  std::thread playback([&] {
    ControllerEvent due[64];
    while (!done) {
      list.StartScanAt(0);
      // 1 << 20 lies beyond the ticks set below, so the inner loop drains the list in batches of
      // up to 64 and ends when Advance returns 0.
      while (const int32_t count = list.Advance(1 << 20, due)) {
        for (int32_t i = 0; i < count; ++i) {
          const ControllerEvent& event = due[i];
          // Order is checked within one batch only, as the list may change between two calls.
          // Failures are counted here and asserted after the join.
          if (!ControllerList::IsValid(event) || event.tick % 60 != 0 ||
              (i > 0 && due[i - 1].tick > event.tick))
            ++broken;
        }
        seen += count;
      }
    }
  });
  // Twenty rounds, and more until playback has seen events (bounded, should its thread start late).
  for (int round = 0; round < 20 || (seen == 0 && round < 100000); ++round) {
    // The factor 7919 scatters the ticks, so insertions land throughout the list and not just at
    // its end.
    for (int32_t i = 0; i < 600; ++i) list.Set(kVolume, i % 12, (i * 7919) % 36000, i);
    list.ClearLane(kVolume, 3);
    list.Delete(kVolume, 0, 0);
    list.DeleteAll();
  }
  // The playback loop ends only on this flag, so it must be set before the join.
  done = true;
  playback.join();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(broken, 0);
  EXPECT_GT(seen, 0);
}

}  // namespace
