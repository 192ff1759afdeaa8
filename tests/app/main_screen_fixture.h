#pragma once
// The application on the headless display, for the main screen's tests: pen, keys and timers go in at the
// screen's coordinates, and the model and the back buffer's pixels come out.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/first_run.h"
#include "app/main_screen.h"
#include "app/track_view_page.h"
#include "app/vantrel.h"
#include "editing/new_clip.h"
#include "foundation/op_result.h"
#include "foundation/preferences.h"
#include "platform/headless_display.h"
#include "platform/program_folder.h"
#include "pool/thumbnail_file.h"
#include "tests/support/fake_time.h"
#include "tests/support/temp_folder.h"
#include "ui/primitives.h"

class MainScreenFixture : public ::testing::Test {
 protected:
  // The application on the screen size, with the silent driver unless another is given; its devices are
  // started by the test that needs them.
  void Open(int32_t width = 240, int32_t height = 320, std::unique_ptr<WaveDriver> driver = {}) {
    SetProgramFolder(home.path());
    app = std::make_unique<Vantrel>(LoadBufferSettings(home / "PREFS.XML"), std::move(driver));
    app->SetScreenSize(width, height);
    ASSERT_TRUE(app->Create(window));
    app->Prefs().app.renderClips = 0;
  }
  // Someone at the screen, so questions and notices show; the first-run calibration offer is left out, as
  // on a device calibrated before.
  void OpenInteractive() {
    system.SetInteractive(true);
    Open();
    window.Queue().KillTimer(kFirstRunTimer);
  }
  void TearDown() override {
    if (app) app->Shutdown();
  }
  MainScreen& Screen() { return *app->Screen(); }
  // A clip of a loud square wave in the program's pool, with its thumbnail; its number.
  int32_t MakeClip(int32_t seconds) {
    NewClip clip;
    EXPECT_EQ(clip.Create(app->Pool(), 0), kOpSuccess);
    std::vector<int16_t> samples(static_cast<size_t>(44100 * seconds));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 20000 : -20000;
    EXPECT_TRUE(clip.Write(samples.data(), samples.size()));
    EXPECT_EQ(clip.Finish(), kOpSuccess);
    clip.Keep();
    EXPECT_TRUE(CreateThumbnail(app->Pool().Folder(), clip.Number(), Document::SilentNotice()));
    return clip.Number();
  }
  TrackViewPage& Tracks() { return static_cast<TrackViewPage&>(Screen().PageAt(MainScreen::kTrackPage)); }
  Arrangement& Parts() { return app->Doc().arrangement; }
  SongPosition& Song() { return app->Song(); }
  void Pen(uint32_t event, int32_t x, int32_t y) { app->HandleEvent(event, 0, PackWords(x, y)); }
  void Tap(int32_t x, int32_t y) {
    Pen(kMsgPenDown, x, y);
    Pen(kMsgPenUp, x, y);
  }
  void Drag(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Pen(kMsgPenDown, x1, y1);
    Pen(kMsgPenMove, x2, y2);
    Pen(kMsgPenUp, x2, y2);
  }
  // Runs the timers due in the next `ms` milliseconds, as the window's loop would.
  void Wait(uint32_t ms) {
    time.Advance(ms);
    WindowMessage message;
    while (window.Queue().Peek(message)) app->WindowProcedure(message);
  }
  void Draw() { app->Tick(); }
  Colour At(int32_t x, int32_t y) { return GetPixel(*app->GetDisplay()->BackBuffer(), x, y); }
  // The x of a tick on screen at the default zoom of 16 pixels a beat.
  static int32_t X(int32_t tick) { return 61 + tick * 16 / 480; }
  static int32_t RowY(int32_t row) { return 89 + 26 * row + 13; }

  TempFolder home;
  FakeTime time;
  HeadlessWindowSystem system{time};
  Window window{system, time};
  std::unique_ptr<Vantrel> app;
};
