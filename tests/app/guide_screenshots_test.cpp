// The user guide's screenshots (docs/images/), drawn again from a small demo project on every run, so that
// the guide shows the program as it is. A shot is kept only once its screen is seen to hold the page.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/wave_editor_page.h"
#include "effects/equalizer_line.h"
#include "effects/reverb_line.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "tests/app/main_screen_fixture.h"
#include "tests/dialogs/dialog_script.h"

namespace {

class GuideScreenshots : public MainScreenFixture {
 protected:
  // A clip of a plucked tone: `pitch` Hz dying away over its seconds, repeated every beat.
  int32_t MakeTone(double pitch, int32_t seconds) {
    NewClip clip;
    EXPECT_EQ(clip.Create(app->Pool(), 0), kOpSuccess);
    std::vector<int16_t> samples(static_cast<size_t>(44100 * seconds));
    for (size_t i = 0; i < samples.size(); ++i) {
      const double t = static_cast<double>(i % 22050) / 44100;
      samples[i] = static_cast<int16_t>(20000 * std::exp(-6 * t) * std::sin(2 * M_PI * pitch * t));
    }
    EXPECT_TRUE(clip.Write(samples.data(), samples.size()));
    EXPECT_EQ(clip.Finish(), kOpSuccess);
    clip.Keep();
    EXPECT_TRUE(CreateThumbnail(app->Pool().Folder(), clip.Number(), Document::SilentNotice()));
    return clip.Number();
  }
  // Four tracks of parts over eight bars, a marker, a loop, a few mixer settings and a reverb on aux bus 1.
  void MakeDemoProject() {
    const int32_t bar = 4 * 480;
    const double pitches[] = {110, 220, 330, 440};
    for (int32_t track = 0; track < 4; ++track) {
      const int32_t clip = MakeTone(pitches[track], 4);
      for (int32_t start = track % 2; start < 8; start += 3)
        Parts().AddPart(track, clip, start * bar, Song().SamplesToTicks(44100 * 4));
      Parts().Colours().Set(track, 2 + 3 * track);
    }
    app->Doc().markers.Toggle(4 * bar);
    Song().SetLoopPoints(2 * bar, 6 * bar);
    MixerState& mixer = app->Doc().mixer;
    mixer.strips[0].pan = 40;
    mixer.strips[1].volume = 52;
    mixer.SetMute(3, true);
    app->Doc().effects.ReplaceEffect(TrackInsertSlot{0, 0}, EqualizerLine::kTypeNumber);
    app->Doc().effects.ReplaceEffect(BusSlot{0}, ReverbLine::kTypeNumber);
  }
  // Saves what the screen shows, twice its size, as docs/images/NAME.png, after checking that the page
  // drew: a page holds many colours, an empty or black screen one or two.
  void Shoot(const std::string& name) {
    std::set<Colour> colours;
    const Surface& shown = *app->GetDisplay()->BackBuffer();
    for (int32_t y = 0; y < shown.height; ++y)
      for (int32_t x = 0; x < shown.width; ++x) colours.insert(shown.Row(y)[x]);
    EXPECT_GT(colours.size(), 16u) << name << " looks empty";
    const std::string path = std::string(GUIDE_IMAGES_DIR) + "/" + name + ".png";
    ASSERT_TRUE(static_cast<HeadlessDisplay*>(app->GetDisplay())->SavePng(path, 2)) << path;
    const std::string bytes = ReadBytes(path);
    const std::optional<Bitmap> saved =
        DecodeBitmap({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(saved) << path;
    EXPECT_EQ(saved->width, 2 * shown.width);
    EXPECT_EQ(saved->height, 2 * shown.height);
  }
  void ShowPage(int32_t page) {
    Screen().ShowPage(page);
    Draw();
  }
};

TEST_F(GuideScreenshots, EveryPageOfADemoProject) {
  ASSERT_TRUE(MakeFolders(GUIDE_IMAGES_DIR));
  Open();
  MakeDemoProject();
  Screen().FollowProject();
  ShowPage(MainScreen::kTrackPage);
  Shoot("track-view");

  auto& editor = static_cast<WaveEditorPage&>(Screen().PageAt(MainScreen::kEditorPage));
  ASSERT_EQ(editor.LoadClip(static_cast<int32_t>(Parts().Part(0).clip)), 1);
  ShowPage(MainScreen::kEditorPage);
  Drag(WaveEditorPage::kWaveLeft + 20, RowY(2), WaveEditorPage::kWaveLeft + 60, RowY(2));
  Draw();
  Shoot("wave-editor");

  ShowPage(MainScreen::kRecordPage);
  Shoot("monitor");
  ShowPage(MainScreen::kMixerPage);
  Shoot("mixer");
  ShowPage(MainScreen::kEffectsPage);
  Shoot("aux-fx");

  // The File menu, shot while it waits for a choice, then closed.
  ShowPage(MainScreen::kTrackPage);
  DialogScript script(time);
  script.Then([this] {
    Shoot("file-menu");
    window.Post(kMsgKeyDown, kKeyEscape);
  });
  app->HandleEvent(kMsgKeyDown, kKeyF10, 0);
  EXPECT_TRUE(script.Finished());
}

}  // namespace
