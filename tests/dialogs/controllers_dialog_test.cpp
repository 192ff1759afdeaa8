// The controllers dialog on the headless screen: the events strokes of each tool leave in the controller
// list, the lanes "Delete" clears, and the track view's zoom and scroll after "Done".
#include "dialogs/controllers_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/null_wave_driver.h"
#include "project/document.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/ui/ui_harness.h"

namespace {

class ControllersDialogTest : public HeadlessScreen {
 protected:
  Rect Lane() {
    const int32_t top = (display.Height() - kControllersHeight) / 2;
    return ControllerLaneArea({5, top, display.Width() - 5, top + kControllersHeight});
  }
  // A stroke from the first point through the others, in the lane area's coordinates.
  void Stroke(std::initializer_list<Point> points) {
    const Rect lane = Lane();
    const Point* last = nullptr;
    for (const Point& p : points) {
      Pen(last ? kMsgPenMove : kMsgPenDown, lane.left + p.x, lane.top + p.y);
      last = &p;
    }
    Pen(kMsgPenUp, lane.left + last->x, lane.top + last->y);
  }
  // Chooses the controller target `steps` items below "Mixer Volume".
  void ChooseTarget(int steps) {
    const int32_t top = (display.Height() - kControllersHeight) / 2;
    Tap(5 + 50 + 10, top + 45 + 5);
    for (int i = 0; i < steps; ++i) Key(kMsgKeyDown, kKeyDown);
    Tap(5 + 50 + 10, top + 45 + 5);
  }
  int32_t Run(int32_t track = 0) { return ControllersDialog(&display, window, engine, track); }
  std::vector<ControllerEvent> Events() const {
    const auto events = doc.arrangement.Controllers().Events();
    return {events.begin(), events.end()};
  }
  // Ticks of x pixels into the lane at the dialog's zoom of 32 pixels a beat, on the 60-tick step.
  static int32_t TickAt(int32_t x) { return x * 480 / kControllersBeatSize / 60 * 60; }

  Document doc;
  NullWaveDriver driver{8.0};
  AudioEngine engine{doc, driver};
};

TEST_F(ControllersDialogTest, APencilStrokeOnMixerVolumeStoresTargetSeventeenFromThePenHeight) {
  Stroke({{30, 59}, {31, 40}, {32, 20}});  // the last point lies above the band: 64
  TapWidget(kControllersDone);
  EXPECT_EQ(Run(3), 0);
  const std::vector<ControllerEvent> events = Events();
  ASSERT_EQ(events.size(), 1u);  // the three points share one 60-tick step
  EXPECT_EQ(events[0].target, 17);
  EXPECT_EQ(events[0].track, 3);
  EXPECT_EQ(events[0].tick, TickAt(30));
  EXPECT_EQ(events[0].value, 64);

  Stroke({{60, 59}});
  TapWidget(kControllersDone);
  Run(3);
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[1].value, 32);  // (19 x 64) / 38
}

TEST_F(ControllersDialogTest, StrokesOutsideTheBandOrOnAnEmptyInsertWriteNothing) {
  // The choice reaches the dialog as a command behind the input already queued: the next stroke waits.
  DialogScript script(time);
  script.Then([&] {
          Stroke({{30, 20}, {30, 50}});  // starts in the ruler: nothing, even where it moves on
          Stroke({{30, 78}});            // below the band's start
          ChooseTarget(9);               // "Insert 2", an empty slot: "n/a"
        })
      .Then([&] {
        Stroke({{40, 50}});
        TapWidget(kControllersDone);
      });
  Run();
  EXPECT_TRUE(Events().empty());
}

TEST_F(ControllersDialogTest, TheLineToolWritesARampAndNothingForAVerticalLine) {
  DialogScript script(time);
  script.Then([&] { TapWidget(kControllersLine); })
      .Then([&] {
        Stroke({{50, 40}, {50, 70}});  // vertical
        Stroke({{80, 77}, {20, 40}});  // from the bottom right up to the top left
        TapWidget(kControllersDone);
      });
  Run();
  const std::vector<ControllerEvent> events = Events();
  ASSERT_FALSE(events.empty());
  // Every point sets its step, so a step keeps the last of the points that fall in it.
  EXPECT_EQ(events.front().tick, TickAt(20));
  EXPECT_EQ(events.front().value, 62);  // the point at x 23, 1 pixel down the band
  EXPECT_EQ(events.back().tick, TickAt(80));
  EXPECT_EQ(events.back().value, 3);    // the walk's truncated 16.16 steps end 36 pixels down, not 37
  for (size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i].value, events[i - 1].value) << i;
}

TEST_F(ControllersDialogTest, DeleteClearsTheShownLaneOnlyAndDoneBringsTheViewBack) {
  ControllerList& list = doc.arrangement.Controllers();
  list.Set(17, 0, 0, 10);
  list.Set(17, 0, 480, 20);
  list.Set(18, 0, 0, 30);  // pan of the same track
  list.Set(17, 1, 0, 40);  // volume of the next track
  doc.song.SetBeatSize(12);
  doc.song.SetViewStart(960);
  doc.song.SetFollowCursor(true);
  TapWidget(kControllersDelete);
  TapWidget(kControllersZoomOut);
  TapWidget(kControllersDone);
  Run();
  EXPECT_EQ(Events().size(), 2u);
  for (const ControllerEvent& event : Events()) EXPECT_FALSE(event.target == 17 && event.track == 0);
  EXPECT_EQ(doc.song.BeatSize(), 12);
  EXPECT_EQ(doc.song.ViewStart(), 960);
  EXPECT_TRUE(doc.song.FollowCursor());
  EXPECT_EQ(doc.arrangement.Grid(), kControllersGrid);  // the grid the dialog chose stays
}

}  // namespace
