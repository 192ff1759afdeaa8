// The file, folder and import choosers on the headless screen: where they start, what a tap, a double tap
// and each button does, and what they hand back.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/file_chooser.h"
#include "dialogs/file_dialog_parts.h"
#include "dialogs/folder_chooser.h"
#include "dialogs/multi_file_chooser.h"
#include "foundation/path_helpers.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_harness.h"
#include "ui/prompt_text.h"
#include "ui/modal_dialog.h"
#include "ui/shared_pictures.h"

namespace {

constexpr int32_t kRowHeight = 17;  // rows with icons

class FileDialogsTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    SetProgramFolder(home.path());
    for (const char* folder : {"Data", "songs", "songs/Live", "songs/.hidden"})
      ASSERT_TRUE(MakeFolder(home / folder));
    for (const char* file : {"songs/demo.vtproj", "songs/Loud.VTPROJ", "songs/notes.txt", "songs/.old.vtproj"})
      WriteBytes(home / file, "x");
  }
  void TearDown() override {
    SetProgramFolder(ProgramFolderFromEnvironment());
    HeadlessScreen::TearDown();
  }

  // The centre of row `row` of a file list placed at (left, top) with a path bar.
  void TapRow(int32_t left, int32_t top, int32_t row) { Tap(left + 40, top + 20 + 1 + row * kRowHeight + 8); }
  // Rows of the "songs" folder: Live, demo.vtproj, Loud.VTPROJ (folders first, then names without case).
  static constexpr int32_t kLiveRow = 0, kDemoRow = 1, kLoudRow = 2;
  Rect FileArea() { return CentredRect(display, 220, kFileChooserHeight); }
  int32_t ChooseFile(std::string& path) { return FileChooser(&display, window, "Load Project", path, ".vtproj"); }

  TempFolder home;
};

TEST(FileChooserStart, TheFolderOfTheGivenPathOrTheProgramsData) {
  SetProgramFolder("/prog");
  EXPECT_EQ(FileChooserStartFolder(""), "/prog/Data");
  EXPECT_EQ(FileChooserStartFolder("/media/card/song.vtproj"), "/media/card");
  EXPECT_EQ(FileChooserStartFolder("/song.vtproj"), "");  // the root
  EXPECT_EQ(FileChooserStartFolder("songs"), "songs");     // no '/': the whole text is the folder
  SetProgramFolder(ProgramFolderFromEnvironment());
}

TEST_F(FileDialogsTest, OneTapNamesTheFileAndASecondChoosesIt) {
  const Rect area = FileArea();
  const int32_t listLeft = area.left + 10, listTop = area.top + 72;
  std::string path = home / "songs/old.vtproj";
  TapWidget(kFileChooserOk);  // no name yet: nothing happens
  TapRow(listLeft, listTop, kDemoRow);
  TapWidget(kFileChooserOk);
  EXPECT_EQ(ChooseFile(path), kFileChooserOk);
  EXPECT_EQ(path, home / "songs/demo.vtproj");

  TapRow(listLeft, listTop, kLoudRow);
  TapRow(listLeft, listTop, kLoudRow);
  EXPECT_EQ(ChooseFile(path), kFileChooserOk);
  // The file as it is listed: its own extension, not a second one, and not one respelt to a file that
  // does not exist.
  EXPECT_EQ(path, home / "songs/Loud.VTPROJ");

  // A second tap on a folder opens it; "Cancel" leaves the path alone.
  TapRow(listLeft, listTop, kLiveRow);
  TapRow(listLeft, listTop, kLiveRow);
  window.Post(kMsgSnapshot);
  TapWidget(kFileChooserCancel);
  EXPECT_EQ(ChooseFile(path), kFileChooserCancel);
  EXPECT_EQ(path, home / "songs/Loud.VTPROJ");
}

TEST_F(FileDialogsTest, DeleteAsksForAFileAndNeverForAFolder) {
  const Rect area = FileArea();
  const int32_t listLeft = area.left + 10, listTop = area.top + 72;
  std::string path = home / "songs/x";
  DialogScript script(time);
  SurfacePtr before;
  int changed[2] = {};  // pixels a question drew over the dialog, on a folder and on a file
  // Selects the row, then taps "Delete" and measures what that drew.
  const auto tapDelete = [&](int32_t row, int& pixels) {
    script.Then([&, row] { TapRow(listLeft, listTop, row); })
        .Then([&] { window.Post(kMsgSnapshot); })
        .Then([&] {
          before = CloneSurface(Snapshot(), 0, 0);
          TapWidget(kFileChooserDelete);
        })
        .Then([&] { window.Post(kMsgSnapshot); })
        .Then([&] { pixels = CountDifferingPixels(*before, Snapshot()); });
  };
  tapDelete(kLiveRow, changed[0]);
  tapDelete(kDemoRow, changed[1]);
  script
      .Then([&] {
        Key(kMsgKeyDown, kKeyReturn);  // "Yes"
        Key(kMsgKeyUp, kKeyReturn);
      })
      .Then([&] { TapWidget(kFileChooserOk); })  // the name went with its file: nothing happens
      .Then([&] { TapWidget(kFileChooserCancel); });
  EXPECT_EQ(ChooseFile(path), kFileChooserCancel);
  EXPECT_EQ(changed[0], 0);
  EXPECT_GT(changed[1], 2000);
  EXPECT_TRUE(IsFolder(home / "songs/Live"));
  EXPECT_FALSE(PathExists(home / "songs/demo.vtproj"));
  EXPECT_TRUE(PathExists(home / "songs/Loud.VTPROJ"));
}

TEST_F(FileDialogsTest, AnEmptyPathStartsInData) {
  WriteBytes(home / "Data/first.vtproj", "x");
  const Rect area = FileArea();
  std::string path;
  TapRow(area.left + 10, area.top + 72, 0);
  TapRow(area.left + 10, area.top + 72, 0);
  EXPECT_EQ(ChooseFile(path), kFileChooserOk);
  EXPECT_EQ(path, home / "Data/first.vtproj");
}

TEST(StorageSpace, MegabytesAndTheTimeOfAudioTheyHold) {
  struct Case {
    uint64_t freeKiB;
    const char* text;
  } cases[] = {
      {0, "Storage Space: #0020800Mb (00h 00min 0sec)"},
      {1048576, "Storage Space: #0020801024Mb (06h 45min 47sec)"},
      // 5 TiB: past what 32 bits of KiB hold, still counted right.
      {5ull << 30, "Storage Space: #0020805242880Mb (34628h 06min 22sec)"},
  };
  for (const Case& c : cases) EXPECT_TRUE(StorageSpaceText(c.freeKiB).starts_with(c.text)) << StorageSpaceText(c.freeKiB);
}

TEST_F(FileDialogsTest, FolderChooserMakesFoldersAndRefusesNamesThatLeaveIt) {
  const Rect area = CentredRect(display, kFolderChooserSize, kFolderChooserSize);
  DialogScript script(time);
  const auto type = [&](const char* text) {
    for (const char* c = text; *c; ++c) TapWidget(static_cast<uint16_t>(*c));
    TapWidget(kPromptOk);
  };
  int readoutInk = 0;
  script.Then([&] { window.Post(kMsgSnapshot); }, 2 * kFreeSpaceTimerPeriodMs)  // the readout is filled
      .Then([&] {
        readoutInk = CountPixels(Snapshot(), area.left + 10, area.top + 170, area.right - 10, area.top + 190,
                                 [](Colour c) { return (c & 0x1F) > (c >> 11) + 4; });  // the numbers' dark blue
        TapWidget(kFolderChooserNew);
      })
      .Then([&] { type(".."); })
      .Then([&] {  // the notice
        Key(kMsgKeyDown, kKeyReturn);
        Key(kMsgKeyUp, kKeyReturn);
      })
      .Then([&] { type("takes"); })  // asked again
      .Then([&] { TapWidget(kFolderChooserOk); });
  std::string path;
  EXPECT_EQ(FolderChooser(&display, window, "Project Folder", path, home / "songs"), kFolderChooserOk);
  EXPECT_EQ(path, home / "songs");
  EXPECT_TRUE(IsFolder(home / "songs/takes"));
  EXPECT_FALSE(PathExists(home / "songs/..takes"));
  EXPECT_GT(readoutInk, 20);
  EXPECT_FALSE(window.Queue().HasTimer(kFreeSpaceTimer));
  EXPECT_FALSE(window.Queue().HasTimer(kDialogTimer));
}

TEST_F(FileDialogsTest, MultiFileChooserHandsBackTheTickedFiles) {
  for (const char* name : {"songs/a.wav", "songs/b.WAV", "songs/c.wav"}) WriteBytes(home / name, "x");
  ChosenFiles chosen;
  TapWidget(kMultiChooserOk);  // nothing ticked: ignored
  TapWidget(kMultiChooserSelectAll);
  TapWidget(kMultiChooserOk);
  EXPECT_EQ(MultiFileChooser(&display, window, "Import WAV", ".wav", home / "songs", chosen), kMultiChooserOk);
  EXPECT_EQ(chosen.folder, home / "songs");
  EXPECT_EQ(chosen.names, (std::vector<std::string>{"a.wav", "b.WAV", "c.wav"}));

  TapWidget(kMultiChooserCancel);
  EXPECT_EQ(MultiFileChooser(&display, window, "Import WAV", ".wav", home / "songs", chosen), kMultiChooserCancel);
}

TEST(DocumentIcons, ProjectsAndBundlesTakeTheProgramsIconFoldersItsFolder) {
  const ImageStrip other{};
  struct Case {
    const char* name;
    uint32_t flags;
    const ImageStrip* icons;
    int32_t icon;
  } cases[] = {
      {"song.vtproj", 0, &Pictures().listIcons, 1}, {"SONG.VTBUNDLE", 0, &Pictures().listIcons, 1},
      {"Takes", kFileAttributeFolder, &Pictures().listIcons, 0}, {"take.wav", 0, &other, 7},
      {"vtproj", 0, &other, 7},
  };
  for (const Case& c : cases) {
    const ImageStrip* icons = &other;
    int32_t icon = 7;
    DocumentIcons(icons, icon, c.name, c.flags);
    EXPECT_EQ(icons, c.icons) << c.name;
    EXPECT_EQ(icon, c.icon) << c.name;
  }
}

}  // namespace
