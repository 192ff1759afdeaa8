// The Options menu's markers and loop points and the Setup menu's switches, on the application.
#include "app/options_commands.h"

#include <gtest/gtest.h>

#include "app/menus.h"
#include "tests/app/main_screen_fixture.h"
#include "tests/dialogs/dialog_script.h"

namespace {

using OptionsCommandsTest = MainScreenFixture;

// Toggle adds a marker where there is none and removes the one it finds, while insert adds without
// looking for one. The count therefore goes 1, 2, then 1 after the delete and 0 after the last
// toggle.
TEST_F(OptionsCommandsTest, MarkersActAtTheSnappedAudibleTick) {
  Open();
  Song().SetLatencyMs(0);
  app->Engine().Locate(1000);  // the beat grid snaps it to 960
  MarkersCommand(*app, kToggleMarkerItem);
  MarkersCommand(*app, kInsertMarkerItem);  // a second marker at the same tick
  ASSERT_EQ(app->Doc().markers.Count(), 2);
  EXPECT_EQ(app->Doc().markers.Marker(0), 960);
  MarkersCommand(*app, kDeleteMarkerItem);
  MarkersCommand(*app, kToggleMarkerItem);  // removes the last one
  EXPECT_EQ(app->Doc().markers.Count(), 0);
}

// The song and the editor each keep a position of their own, and a loop point has to reach both.
// No loop is expressed as start equal to end, so the last check compares the two and asks for no
// particular tick.
TEST_F(OptionsCommandsTest, LoopPointsFollowThePlayPositionOnBothSongPositionsAndClearToEqualEnds) {
  Open();
  app->Engine().Locate(480);
  LoopPointsCommand(*app, kSetLoopStartItem);
  app->Engine().Locate(1920);
  LoopPointsCommand(*app, kSetLoopEndItem);
  for (const SongPosition* song : {&app->Doc().song, &app->Doc().editorPosition}) {
    EXPECT_EQ(song->LoopStart(), 480);
    EXPECT_EQ(song->LoopEnd(), 1920);
  }
  LoopPointsCommand(*app, kClearLoopPointsItem);
  EXPECT_EQ(Song().LoopStart(), Song().LoopEnd());
}

TEST_F(OptionsCommandsTest, EachSwitchTicksItsItemOnceChosen) {
  Open();
  struct Case {
    int32_t item;
    std::string ticked;
  } cases[] = {
      {kMetronomeItem, "01*Metronome"},          {kCountInItem, "04*Count In"},
      {kRecordMonitorItem, "08*Record Monitor"}, {kShowClipLabelsItem, "10*Show Clip Labels"},
      {kLoopModeItem, "12*Loop Mode"},           {kMuteDuringRecordItem, "13*Mute Tracks During Record"},
  };
  // A ticked item has `*` after its two-digit number. Looking for the text before and after the
  // command shows that the command made the change and that the item was not ticked already.
  for (const Case& c : cases) {
    EXPECT_EQ(TickedSetupMenu(*app).find(c.ticked), std::string::npos) << c.ticked;
    SetupCommand(*app, c.item);
    EXPECT_NE(TickedSetupMenu(*app).find(c.ticked), std::string::npos) << c.ticked;
  }
  // Switched on at the start, these go off.
  for (const auto& [item, ticked] :
       {std::pair{kFollowCursorItem, "05*Follow Cursor"}, std::pair{kRenderClipPreviewsItem, "11*Render"}}) {
    // Switches the item on first if it is off, so that the next command is sure to be the one that
    // switches it off.
    if (TickedSetupMenu(*app).find(ticked) == std::string::npos) SetupCommand(*app, item);
    SetupCommand(*app, item);
    EXPECT_EQ(TickedSetupMenu(*app).find(ticked), std::string::npos) << ticked;
  }
  // Reads the state behind the menu text too: following the cursor must go off on both the song's
  // and the editor's position.
  EXPECT_FALSE(Song().FollowCursor());
  EXPECT_FALSE(app->Doc().editorPosition.FollowCursor());
  EXPECT_TRUE(app->Engine().Click().MetronomeEnabled());
  EXPECT_NE(SetupMenu(false).find("06?Landscape Mode"), std::string::npos);
  EXPECT_EQ(SetupMenu(true).find("Landscape"), std::string::npos);
}

TEST_F(OptionsCommandsTest, DeleteAllMarkersAnsweredNoKeepsThem) {
  Open();  // nobody at the screen: questions are answered No
  app->Doc().markers.Toggle(480);
  MarkersCommand(*app, kDeleteAllMarkersItem);
  EXPECT_EQ(app->Doc().markers.Count(), 1);
}

TEST_F(OptionsCommandsTest, TimeModeAsksAwayFrom120BpmAndTheTicksFollow) {
  Open();
  // The menu item stands for bars and beats, the opposite of time mode, so time mode is on when
  // the tick is missing.
  const auto timeModeTicked = [&] { return TickedSetupMenu(*app).find("09*Bars+Beats") == std::string::npos; };
  app->Changes().ChangeTempo(100);
  SetupCommand(*app, kBarsBeatsItem);  // the warning, answered No
  EXPECT_FALSE(Song().TimeMode());
  app->Changes().ChangeTempo(120);
  const int32_t clip = MakeClip(1);
  // The length of 100 is deliberately not the clip's. One second at 120 bpm is two beats of 480
  // ticks, so the switch to time mode must turn it into 960.
  Parts().AddPart(0, clip, 0, 100);
  SetupCommand(*app, kBarsBeatsItem);  // at 120 bpm nothing is asked
  EXPECT_TRUE(Song().TimeMode());
  EXPECT_TRUE(app->Doc().editorPosition.TimeMode());
  EXPECT_TRUE(timeModeTicked());
  EXPECT_EQ(Parts().Part(0).length, 960u);  // the part's length follows its clip again
  SetupCommand(*app, kBarsBeatsItem);
  EXPECT_FALSE(Song().TimeMode());
}

// The dialogs run inside SetupCommand, so the answers have to be scripted before the call.
// Finished then tells that both questions were really asked.
TEST_F(OptionsCommandsTest, SynchronizeAnsweredNoWhileOnSwitchesItOffAndOffersToExit) {
  OpenInteractive();
  app->Prefs().app.syncThreads = 1;
  // Posts a full press and release for each key, in the order given. In the first question Right
  // moves from Yes to No before Return; in the second Return alone takes the choice already
  // selected.
  const auto press = [&](std::initializer_list<uint32_t> keys) {
    for (uint32_t key : keys) {
      window.Post(kMsgKeyDown, key);
      window.Post(kMsgKeyUp, key);
    }
  };
  DialogScript script(time);
  script.Then([&] { press({kKeyRight, kKeyReturn}); })  // "Do you want to enable this option?": No
      .Then([&] { press({kKeyReturn}); });  // "Exit Now?": Yes
  SetupCommand(*app, kSyncThreadsItem);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(app->Prefs().app.syncThreads, 0);
  EXPECT_EQ(TickedSetupMenu(*app).find("14*"), std::string::npos);
  // Empties the queue, since other messages may stand before the close. Only a close carrying
  // kCloseWithoutAsking counts, as a plain one would ask the user again.
  bool closing = false;
  for (WindowMessage message; window.Queue().Peek(message);)
    closing |= message.message == kMsgClose && message.wparam == kCloseWithoutAsking;
  EXPECT_TRUE(closing);
}

}  // namespace
