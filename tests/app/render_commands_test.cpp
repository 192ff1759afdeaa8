// The exports from the File menu: the name asked with the text prompt, the mix rendered as the
// command-line companion renders it, and the notice that ends it.
#include "app/render_commands.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "project/project_file.h"
#include "tests/app/main_screen_fixture.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/support/child_process.h"

namespace {

class RenderCommandsTest : public MainScreenFixture {
 protected:
  void PressReturn() {
    window.Post(kMsgKeyDown, kKeyReturn);
    window.Post(kMsgKeyUp, kKeyReturn);
  }
};

TEST_F(RenderCommandsTest, WavExportEqualsTheCommandLineRenderOfTheSameProject) {
  OpenInteractive();
  const int32_t first = MakeClip(1);
  const int32_t second = MakeClip(2);
  Parts().AddPart(0, first, 0, static_cast<uint32_t>(Song().SamplesToTicks(44100)));
  Parts().AddPart(1, second, 960, static_cast<uint32_t>(Song().SamplesToTicks(88200)));
  app->Doc().mixer.strips[1].pan = 10;
  app->Doc().path = home / "Data/two.vtproj";
  ASSERT_EQ(SaveProject(app->Doc(), app->ProjectPath()), kOpSuccess);

  DialogScript script(time);
  script
      .Then([&] { PressReturn(); })   // the prompt offers "two.wav"
      .Then([&] { PressReturn(); });  // the notice with the file and its length
  ExportCommand(*app, ExportFormat::kWav);
  EXPECT_TRUE(script.Finished());

  const ProgramRun cli =
      RunProgram(VANTREL_CLI_EXECUTABLE, {"render", home / "Data/two.vtproj", home / "cli.wav"},
                 {"VANTREL_HOME=" + home.path(), "HOME=" + home.path(), "PATH=/usr/bin:/bin"});
  ASSERT_EQ(cli.status, 0) << cli.err;
  const std::string exported = ReadBytes(home / "Data/two.wav");
  ASSERT_GT(exported.size(), 44u + 3 * 44100 * 4 - 4);
  EXPECT_TRUE(exported == ReadBytes(home / "cli.wav"));
}

TEST_F(RenderCommandsTest, AnEmptySongIsNotExportedAndAnExistingFileIsReplacedOnlyOnYes) {
  OpenInteractive();
  app->Doc().path = home / "Data/song.vtproj";
  {
    DialogScript script(time);
    script.Then([&] { PressReturn(); });  // the notice, before any prompt
    ExportCommand(*app, ExportFormat::kMp3);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_FALSE(PathExists(home / "Data/song.mp3"));

  Parts().AddPart(0, MakeClip(1), 0, 960);
  WriteBytes(home / "Data/song.mp3", "older");
  DialogScript script(time);
  script
      .Then([&] { PressReturn(); })  // the name
      .Then([&] {                    // "already exists. Replace it?": No
        window.Post(kMsgKeyUp, kKeyRight);
        PressReturn();
      });
  ExportCommand(*app, ExportFormat::kMp3);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(ReadBytes(home / "Data/song.mp3"), "older");
}

TEST(MixLengthText, MinutesAndSecondsRoundedUp) {
  EXPECT_EQ(MixLengthText(1), "0:01");
  EXPECT_EQ(MixLengthText(44100 * 61), "1:01");
  EXPECT_EQ(MixLengthText(44100 * 600 + 1), "10:01");
}

}  // namespace
