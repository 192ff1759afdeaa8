// The metronome setup dialog on the headless screen: what applies at once, what waits for "Done", and the
// tempo knob's endless turn.
#include "dialogs/metronome_setup_dialog.h"

#include <gtest/gtest.h>

#include "platform/null_wave_driver.h"
#include "project/document.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/editing/edit_fixture.h"
#include "tests/ui/ui_harness.h"
#include "ui/modal_dialog.h"

namespace {

class MetronomeSetupTest : public HeadlessScreen {
 protected:
  Rect Area() { return CentredRect(display, kMetronomeWidth, kMetronomeHeight); }
  // The knob's centre on the screen.
  Point Knob() {
    const Rect area = Area();
    return {area.left + 10 + 45, area.top + 90 + 45};
  }
  void DragKnob(int32_t dx) {
    const Point at = Knob();
    Pen(kMsgPenDown, at.x, at.y);
    Pen(kMsgPenMove, at.x + dx, at.y);
    Pen(kMsgPenUp, at.x + dx, at.y);
  }
  // Opens the chooser whose box is at (x, y) below the dialog's top-left, moves its choice and closes it.
  void Choose(int32_t x, int32_t y, int steps) {
    const Rect area = Area();
    Tap(area.left + x + 10, area.top + y + 5);
    for (int i = 0; i < steps; ++i) Key(kMsgKeyDown, kKeyDown);
    Tap(area.left + x + 10, area.top + y + 5);
  }
  int32_t Run() { return MetronomeSetupDialog(&display, window, engine, changes); }

  Document doc;
  ScriptedProgress progress;
  NullWaveDriver driver{8.0};
  AudioEngine engine{doc, driver};
  DocumentChanges changes{engine, progress};
};

TEST_F(MetronomeSetupTest, SwitchesAndTempoApplyAtOnceTheRestOnDone) {
  bool clicking = false;
  int32_t tempoWhileOpen = 0;
  DialogScript script(time);
  script.Then([&] {
          // "Enable Metronome", by its place: the count-in chooser shares its id.
          Tap(Area().left + 10 + 10 + 6, Area().top + 35 + 10 + 6);
          DragKnob(100);        // 25 bpm
          Choose(140, 55, 3);   // "8 bars"
          Choose(140, 110, 2);  // from 4 beats a bar two down: 6
          TapWidget(kMetronomeBeep);
        })
      .Then([&] {
        clicking = engine.Click().MetronomeEnabled();
        tempoWhileOpen = doc.song.Tempo();
        EXPECT_EQ(doc.metronome.countInBars, 2);  // not yet
        EXPECT_EQ(doc.song.BeatsPerBar(), 4);
        TapWidget(kMetronomeDone);
      });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(clicking);
  EXPECT_EQ(tempoWhileOpen, 145);
  EXPECT_EQ(doc.editorPosition.Tempo(), 145);
  EXPECT_EQ(doc.metronome.countInBars, 8);
  EXPECT_EQ(doc.metronome.metroType, Metronome::kBeep);
  EXPECT_EQ(engine.Click().GetType(), Metronome::kBeep);
  EXPECT_EQ(doc.song.BeatsPerBar(), 6);
  EXPECT_EQ(doc.editorPosition.BeatsPerBar(), 6);

  // The tempo never passes 240.
  DragKnob(1000);
  TapWidget(kMetronomeDone);
  Run();
  EXPECT_EQ(doc.song.Tempo(), 240);
}

TEST_F(MetronomeSetupTest, AnUnlistedCountInShowsOneBarAndDoneStoresIt) {
  EXPECT_EQ(CountInChoice(3), 0);
  EXPECT_EQ(CountInChoice(4), 2);
  doc.metronome.countInBars = 3;
  TapWidget(kMetronomeDone);
  Run();
  EXPECT_EQ(doc.metronome.countInBars, 1);
}

TEST_F(MetronomeSetupTest, InTimeModeTheTempoAndBeatsIgnoreThePen) {
  doc.song.SetTimeMode(true);
  const int32_t tempo = doc.song.Tempo(), beats = doc.song.BeatsPerBar();
  DragKnob(100);
  Choose(140, 110, 2);
  TapWidget(kMetronomeDone);
  Run();
  EXPECT_EQ(doc.song.Tempo(), tempo);
  EXPECT_EQ(doc.song.BeatsPerBar(), beats);
}

}  // namespace
