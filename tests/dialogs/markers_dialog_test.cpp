// The markers dialog on the headless screen: the list mirrors the marker table through every deletion, and
// "Go To" and "Preview" move the transport.
#include "dialogs/markers_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/null_wave_driver.h"
#include "project/document.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/ui/ui_harness.h"
#include "ui/modal_dialog.h"

namespace {

// Drives the modal dialog with input prepared before Run() is called: taps made beforehand wait
// for the dialog, while DialogScript steps act once it is open. The helpers turn rows and answers
// into pen and key messages, and the tests then compare the marker table and the song position
// with what was tapped. Run() blocks until a button closes the dialog, so state that matters in
// between is captured inside a step.
class MarkersDialogTest : public HeadlessScreen {
 protected:
  // Runs before the members are destroyed, so the devices stop while the engine, driver and
  // document still exist.
  ~MarkersDialogTest() override { engine.StopDevices(); }
  void AddMarkers(std::initializer_list<int32_t> ticks) {
    for (int32_t tick : ticks) ASSERT_TRUE(doc.markers.Insert(tick));
  }
  std::vector<int32_t> Markers() const {
    std::vector<int32_t> ticks;
    for (int32_t i = 0; i < doc.markers.Count(); ++i) ticks.push_back(doc.markers.Marker(i));
    return ticks;
  }
  void TapRow(int32_t row) {
    // Aims at the middle of a row counted from 0: with a row height of 16, row 1 lies 35 + 1 + 16
    // + 8 = 60 below the dialog's top.
    const Rect area = CentredRect(display, 230, kMarkersHeight);
    const int32_t height = FontMedium.height + 4;
    Tap(area.left + 30, area.top + 35 + 1 + row * height + height / 2);
  }
  void Answer(bool yes) {
    if (!yes) Key(kMsgKeyUp, kKeyRight);  // "No"
    Key(kMsgKeyDown, kKeyReturn);
    Key(kMsgKeyUp, kKeyReturn);
  }
  int32_t Run() { return MarkersDialog(&display, window, engine); }

  // The engine refers to the document and the driver, so both must be declared ahead of it.
  Document doc;
  NullWaveDriver driver{8.0};
  AudioEngine engine{doc, driver};
};

TEST_F(MarkersDialogTest, AnEmptyTableOffersNothingToDeleteOrVisit) {
  TapWidget(kMarkersDelete);
  TapWidget(kMarkersGoTo);
  TapWidget(kMarkersPreview);
  TapWidget(kMarkersDone);
  EXPECT_EQ(Run(), 1);
  EXPECT_FALSE(doc.song.Playing());
}

TEST_F(MarkersDialogTest, DeletionsChangeTheListAndTheTableAtTheSameIndex) {
  AddMarkers({480, 1920, 3840});
  DialogScript script(time);
  script.Then([&] {
          TapRow(1);
          TapWidget(kMarkersDelete);
        })
      .Then([&] { Answer(true); })
      .Then([&] { TapWidget(kMarkersDeleteAll); })
      .Then([&] { Answer(false); })  // every marker stays
      .Then([&] { TapWidget(kMarkersGoTo); });  // the old third, selected now at index 1
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Markers(), (std::vector<int32_t>{480, 3840}));
  EXPECT_EQ(doc.song.CurrentTick(), 3840);

  // Extends the same script for a second run; "Go To" closed the first one.
  script.Then([&] { TapWidget(kMarkersDeleteAll); }).Then([&] { Answer(true); }).Then([&] {
    TapWidget(kMarkersDone);
  });
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(doc.markers.Count(), 0);
}

TEST_F(MarkersDialogTest, PreviewPlaysFromAMarkerAndGoToMovesPlaybackThere) {
  AddMarkers({960, 4800});
  ASSERT_TRUE(engine.StartDevices(BufferSettings{2048, 8}, CacheSettings{}));
  engine.EnableProcessing(true);
  bool playedFromMarker = false;
  DialogScript script(time);
  script.Then([&] {
          TapRow(0);
          TapWidget(kMarkersPreview);
        })
      .Then([&] {
        // Read while the dialog is open, because "Go To" then moves the start tick from 960 to
        // 4800.
        playedFromMarker = doc.song.Playing() && doc.song.PlayStartTick() == 960;
        TapRow(1);
        TapWidget(kMarkersGoTo);
      });
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(playedFromMarker);
  EXPECT_TRUE(doc.song.Playing());  // a locate while playing plays on
  EXPECT_EQ(doc.song.PlayStartTick(), 4800);
}

}  // namespace
