// Loading a project or a bundle from the File menu: the file dialog, the bundle's destination folder, and
// the project that ends up open with the controls that show it.
#include "app/document_commands.h"

#include <gtest/gtest.h>

#include "app/main_screen.h"
#include "app/track_view_page.h"
#include "app/vantrel.h"
#include "dialogs/project_properties_dialog.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/pool_names.h"
#include "project/bundle.h"
#include "project/project_file.h"
#include "tests/app/main_screen_fixture.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/ui/ui_harness.h"
#include "tests/project/document_fixture.h"

namespace {

class DocumentCommandsTest : public MainScreenFixture {
 protected:
  // A song at 100 bpm with one part of clip 1, whose pool is "Songs" in the program folder.
  void MakeSource() {
    MakeFolder(home / "Songs");
    WriteClipFiles(home / "Songs", 1, 4410);
    source.pool.ChangeFolder(home / "Songs", false);
    source.song.SetTempo(100);
    source.arrangement.AddPart(4, 1, 480, static_cast<uint32_t>(source.song.SamplesToTicks(4410)));
  }
  void PostTap(int32_t x, int32_t y) {
    window.Post(kMsgPenDown, 0, PackWords(x, y));
    window.Post(kMsgPenUp, 0, PackWords(x, y));
  }
  // Row `row` of the file dialog's list, tapped twice.
  void ChooseRow(int32_t row) {
    PostTap(50, 146 + 17 * row);
    PostTap(50, 146 + 17 * row);
  }
  int32_t ShownTempo() {
    const UIListBox& tempos = Tracks().TempoChooser().List();
    return tempos.GetItemData(tempos.GetSelection());
  }

  Document source;
};

TEST_F(DocumentCommandsTest, LoadProjectOpensTheChosenFileAndShowsItsTempo) {
  MakeSource();
  source.about.notes = "Take two";
  system.SetInteractive(true);
  Open();
  ASSERT_EQ(SaveProject(source, home / "Data/song.vtproj"), kOpSuccess);
  DialogScript script(time);
  bool aboutShown = false;
  script.Then([&] { PostTap(40, 44); })  // "Load Project...": the dialog opens in the project's folder
      .Then([&] { ChooseRow(0); })
      .Then([&] {  // the project's description
        aboutShown = CurrentDesktop() && FindWidget(*CurrentDesktop(), kAboutEdit);
        TapWidgetOfCurrentDesktop(kAboutContinue);
      });
  Tap(15, 9);
  EXPECT_TRUE(aboutShown);
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(Parts().PartCount(), 1);
  EXPECT_EQ(Parts().Part(0).track, 4u);
  EXPECT_EQ(Song().Tempo(), 100);
  EXPECT_EQ(ShownTempo(), 100);
  EXPECT_EQ(app->ProjectPath(), home / "Data/song.vtproj");
  EXPECT_EQ(app->Pool().Folder(), home / "Songs");
}

TEST_F(DocumentCommandsTest, LoadBundleUnpacksIntoTheFolderChosenInTheFolderDialog) {
  MakeSource();
  system.SetInteractive(true);  // the questions of loading go to the screen
  Open();
  app->Doc().path =
      home / "Data/open.vtproj";  // the project open before, which the bundle's must not save over
  DocumentPrompts quiet;
  ASSERT_EQ(SaveBundle(source, home / "Data/song.vtbundle", quiet), kOpSuccess);
  MakeFolder(home / "Data/Unpacked");
  const Rect folders = CentredRect(*app->GetDisplay(), 220, 220);
  const int32_t firstFolderRow = folders.top + 40 + 20 + 1 + 8;
  Colour behindFiles = 0, behindFolders = 0;  // a pixel of the tab bar, below the dialogs
  DialogScript script(time);
  script
      .Then([&] { PostTap(40, 77); })  // "Load Bundle..."
      .Then([&] {
        behindFiles = At(120, 315);
        ChooseRow(1);  // after the folder "Unpacked"
      })
      .Then([&] {  // "Destination Folder", in the pool folder: into its folder "Unpacked", then "Ok"
        behindFolders = At(120, 315);
        PostTap(folders.left + 40, firstFolderRow);
        PostTap(folders.left + 40, firstFolderRow);
      })
      .Then([&] { PostTap(folders.right - 90, folders.bottom - 17); });
  Tap(15, 9);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(app->Pool().Folder(), home / "Data/Unpacked");
  EXPECT_TRUE(PathExists(PoolFilePath(home / "Data/Unpacked", PoolFileKind::kSamples, 1)));
  ASSERT_EQ(Parts().PartCount(), 1);
  EXPECT_EQ(ShownTempo(), 100);
  EXPECT_TRUE(app->ProjectUnnamed());  // so its first save asks for a name
  // The folder dialog stands over the screen, as the file dialog did, not over what the file dialog left.
  EXPECT_EQ(behindFolders, behindFiles);
}

TEST_F(DocumentCommandsTest, AFirstSaveAsksForANameAndLaterSavesDoNot) {
  OpenInteractive();
  ASSERT_TRUE(app->ProjectUnnamed());
  Parts().AddPart(2, MakeClip(1), 0, 960);
  DialogScript script(time);
  script.Then([&] {  // the prompt shows "noname" selected: typing replaces it
    for (char c : std::string("take")) window.Post(kMsgChar, static_cast<uintptr_t>(c));
    window.Post(kMsgKeyDown, kKeyReturn);
  });
  SaveProjectCommand(*app);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(app->ProjectPath(), home / "Data/take.vtproj");
  EXPECT_FALSE(PathExists(home / "Data/noname.vtproj"));

  Parts().AddPart(3, Parts().Part(0).clip, 0, 960);
  SaveProjectCommand(*app);  // no prompt: a script-less dialog would never close
  Document saved;
  ASSERT_EQ(LoadProject(saved, home / "Data/take.vtproj", {}, app->Prompts()), kOpSuccess);
  EXPECT_EQ(saved.arrangement.PartCount(), 2);
}

TEST_F(DocumentCommandsTest, NewProjectEmptiesTheProjectInTheChosenFolder) {
  OpenInteractive();
  Parts().AddPart(2, MakeClip(1), 0, 960);
  app->Effects().ReplaceEffect(BusSlot{0}, 1);
  app->Doc().path = home / "Data/old.vtproj";
  bool propertiesShown = false;
  DialogScript script(time);
  script.Then([&] { window.Post(kMsgKeyDown, kKeyReturn); })  // "Project Folder": the folder listed, Data
      .Then([&] {  // then the properties of the new project
        propertiesShown = CurrentDesktop() && FindWidget(*CurrentDesktop(), kPropertiesEditAuthor);
        window.Post(kMsgKeyDown, kKeyEscape);
      });
  NewProjectCommand(*app);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(propertiesShown);
  EXPECT_EQ(Parts().PartCount(), 0);
  EXPECT_EQ(app->Effects().Bus(0), nullptr);
  EXPECT_TRUE(app->ProjectUnnamed());
  EXPECT_EQ(app->Pool().Folder(), home / "Data");
}

}  // namespace
