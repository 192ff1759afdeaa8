// The menu bar on every page, reached from the keyboard: F10 and Alt with a menu's letter open the menus,
// Left and Right move to the neighbouring menu (past a page without an Edit menu), Up, Down and Return
// choose, and Ctrl+S and Ctrl+O reach the File menu's commands.
#include "app/menu_bar.h"

#include <gtest/gtest.h>

#include "app/menus.h"
#include "platform/files.h"
#include "tests/app/main_screen_fixture.h"
#include "tests/dialogs/dialog_script.h"

namespace {

class MenuBarTest : public MainScreenFixture {
 protected:
  void Key(uint32_t code, intptr_t held = 0) { app->HandleEvent(kMsgKeyDown, code, held); }
  void PostKeys(std::initializer_list<uint32_t> codes) {
    for (uint32_t code : codes) window.Post(kMsgKeyDown, code);
  }
  bool MetronomeOn() { return app->Doc().metronome.metronomeEnabled != 0; }
};

TEST_F(MenuBarTest, EachPageHasItsOwnEditMenuOrNone) {
  Open();
  const char* expected[] = {kTrackEditMenu, kWaveEditMenu, kMixerEditMenu, nullptr, nullptr};
  for (int32_t page = 0; page < MainScreen::kPageCount; ++page)
    EXPECT_STREQ(Screen().PageAt(page).EditMenu(), expected[page]) << page;
}

TEST_F(MenuBarTest, LeftAndRightWalkTheMenusAndSkipAMissingEditMenu) {
  Open();
  // From the File menu to the Setup menu, whose first item switches the metronome on.
  struct Case {
    int32_t page;
    std::initializer_list<uint32_t> walk;
  } cases[] = {
      {MainScreen::kTrackPage, {kKeyRight, kKeyRight, kKeyRight}},  // File, Edit, Options, Setup
      {MainScreen::kEffectsPage, {kKeyRight, kKeyRight}},           // File, Options, Setup
      {MainScreen::kMixerPage, {kKeyLeft}},                         // File wraps round to Setup
  };
  for (const Case& c : cases) {
    app->Doc().metronome.metronomeEnabled = 0;
    Screen().ShowPage(c.page);
    DialogScript script(time);
    for (uint32_t key : c.walk) script.Then([this, key] { PostKeys({key}); });
    script.Then([this] { PostKeys({kKeyDown, kKeyReturn}); });
    Key(kKeyF10);
    EXPECT_TRUE(script.Finished()) << c.page;
    EXPECT_TRUE(MetronomeOn()) << c.page;
  }
}

TEST_F(MenuBarTest, AltOpensTheMenuOfItsLetterAndEscapeClosesIt) {
  Open();
  Screen().ShowPage(MainScreen::kMixerPage);
  app->Doc().mixer.SetMute(3, true);
  {
    DialogScript script(time);
    script.Then([this] { PostKeys({kKeyEscape}); });
    Key('E', kKeyAlt);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(app->Doc().mixer.IsMuted(3));
  }
  DialogScript script(time);
  script.Then([this] { PostKeys({kKeyDown, kKeyReturn}); });  // "Reset Mixer"
  Key('E', kKeyAlt);
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(app->Doc().mixer.IsMuted(3));

  // The effects page has no Edit menu: nothing opens and the script is never run.
  Screen().ShowPage(MainScreen::kEffectsPage);
  DialogScript unused(time);
  unused.Then([this] { PostKeys({kKeyEscape}); });
  Key('E', kKeyAlt);
  EXPECT_FALSE(unused.Finished());
}

TEST_F(MenuBarTest, CtrlSSavesAndLettersWithModifiersLeaveThePageAlone) {
  Open();
  const int32_t clip = MakeClip(1);
  Parts().AddPart(0, clip, 1000, 960);
  Parts().SelectAll();
  app->Doc().path = home / "Data/named.vtproj";
  Key('S', kKeyControl);
  EXPECT_TRUE(PathExists(home / "Data/named.vtproj"));
  Key('Q', kKeyControl);  // Q alone quantizes
  EXPECT_EQ(Parts().Part(0).start, 1000);
  Key('Q');
  EXPECT_EQ(Parts().Part(0).start, 960);
}

}  // namespace
