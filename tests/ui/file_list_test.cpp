/*
 * Checks the file list, which shows a folder's subfolders and matching files, with a path bar and
 * an up button for moving towards the root. The fixture builds a real temporary folder with
 * awkward names, lists it, and drives the widget with pen messages at computed row positions. Each
 * entry has a key, its real name, and column texts altered for display; paths are built from the
 * real name. The widget reports selections, activated files and held entries as commands posted to
 * the window, which the tests drain and compare.
 */
#include "ui/file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_harness.h"
#include "ui/images.h"

namespace {

constexpr int32_t kLeft = 10, kTop = 20, kWidth = 220;
constexpr uint16_t kId = 3;
// Check boxes are left out, so the fixture adds them and one test can drop them by using this set
// alone.
constexpr uint32_t kAllParts = kFileListFolders | kFileListFiles | kFileListIcons | kFileListPathBar;

// 244 bytes, just under the 255 that common file systems allow for one name.
const std::string kLongName = std::string(240, 'L') + ".wav";

// A folder holding odd names: "|", markup characters, spaces, UTF-8, dot-entries that stay hidden, and a file
// whose path runs far past 260 characters.
class FileListTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    ASSERT_TRUE(desktop.Attach(&display, window));
    for (const char* folder : {"Alpha", "beta", "deep", ".hidden"}) ASSERT_TRUE(MakeFolder(root / folder));
    WriteBytes(root / "Alpha/inner.wav", std::string(1500, 'x'));
    WriteBytes(root / "a|b.wav", std::string(500, 'x'));
    WriteBytes(root / "#1 take^abc.wav", "");
    WriteBytes(root / "h\xC3\xA9llo.wav", "");
    WriteBytes(root / "song one.WAV", "");
    // Grows the file to its length without writing 2.5 million bytes.
    ASSERT_TRUE(ResizeFile(root / "song one.WAV", 2500000));
    for (const char* name : {".dot.wav", "notes.txt", "README"}) WriteBytes(root / name, "");
    deep = root / "deep";
    // Three levels of 121 characters and the file name with its slash, 245, make 608 on top of the
    // path of "deep".
    for (char c : {'x', 'y', 'z'}) {
      deep += "/" + std::string(120, c);
      ASSERT_TRUE(MakeFolder(deep));
    }
    WriteBytes(deep + "/" + kLongName, "");

    const SurfacePtr picture = LoadImageResource(124, kBitmapResource);
    ASSERT_NE(picture, nullptr);
    // The loaded picture goes away at the end of SetUp, so the fixture keeps a clone of its own
    // for the strip.
    checkImage = CloneSurface(*picture, 0, 0);
    MakeImageStrip(checks, checkImage.get(), 2, 2, 0xF81F);

    list.SetCaption(kId, nullptr, kCaptionAboveLeft);
    list.SetListFont(&FontSmall);
    list.SetCheckImage(&checks, 1);
    list.SetFileListStyle(kAllParts | kFileListCheckBoxes);
    // The height comes after the font and the style because it depends on both: with icons a row
    // is 17 high, and the path bar and frame add 22, so 8 rows need 158.
    list.SetBounds(kLeft, kTop, kWidth, list.HeightForRows(8));
    list.SetFilePattern("*.wav");
    list.SetFolder(root.path());
    // Listed once the pattern and the folder are set, so the tests start from the finished list.
    list.RefreshFileList();
    desktop.AddChild(&list);
  }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // The keys are the real names; the text in column 0 may differ from them.
    for (int32_t i = 0; i < list.List().ItemCount(); ++i) names.emplace_back(list.List().GetItemKey(i));
    return names;
  }
  // A name that is not listed gives the item count, one past the last row, rather than -1.
  int32_t IndexOf(std::string_view name) {
    const std::vector<std::string> names = Names();
    return static_cast<int32_t>(std::find(names.begin(), names.end(), name) - names.begin());
  }
  std::string Column(int32_t index, int32_t column) {
    return list.List().GetColumnText(index, column).value_or("?");
  }
  // The middle of a visible row of the listing (below the path bar), x from the list's left.
  Point RowPoint(int32_t row, int32_t x = 100) {
    const int32_t rowHeight = list.List().RowHeight();
    // 20 for the path bar, 1 for the frame, then half a row: with rows of 17, row 4 lies at 20 +
    // 21 + 68 + 8 = 117. Holds only with the path bar shown and the list not scrolled.
    return {kLeft + x, kTop + 20 + 1 + row * rowHeight + rowHeight / 2};
  }
  void TapRow(int32_t row, int32_t x = 100) {
    const Point p = RowPoint(row, x);
    SendPen(kMsgPenDown, p.x, p.y);
    SendPen(kMsgPenUp, p.x, p.y);
  }
  void DoubleTapRow(int32_t row) {
    TapRow(row);
    // 200 ms is short enough for the second tap to count as a double tap; the full second
    // afterwards keeps the next tap from being paired with this one.
    time.Advance(200);
    TapRow(row);
    time.Advance(1000);
  }
  // The commands posted to the window since the last call.
  std::vector<CommandLog::Command> Posted() {
    std::vector<CommandLog::Command> commands;
    WindowMessage message;
    // Empties the queue and drops whatever is not a command. The notification code is in the high
    // word of wparam and the widget's id in the low word.
    while (window.Queue().Peek(message)) {
      if (message.message == kMsgCommand)
        commands.push_back({static_cast<uint16_t>(message.wparam >> 16),
                            static_cast<uint16_t>(message.wparam), message.lparam});
    }
    return commands;
  }
  void ChoosePathComponent(int32_t index) {
    SendPen(kMsgPenDown, kLeft + 20, kTop + 5);  // opens the path bar
    SendPen(kMsgPenUp, kLeft + 20, kTop + 5);
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(list.PathBar().IsOpen());
    const int32_t y = kTop + FontSmall.height + 4 + 1 + index * list.PathBar().List().RowHeight() + 5;
    SendPen(kMsgPenDown, kLeft + 20, y);
    SendPen(kMsgPenUp, kLeft + 20, y);
  }
  std::vector<std::string> PathBarItems() {
    std::vector<std::string> items;
    const UIListBox& bar = list.PathBar().List();
    for (int32_t i = 0; i < bar.ItemCount(); ++i) items.emplace_back(bar.GetItemText(i));
    return items;
  }

  TempFolder root;
  std::string deep;
  // Declared before the strip and the list, so it is destroyed after them and outlives both.
  SurfacePtr checkImage;
  ImageStrip checks;
  UIFileList list;
};

// The table fits one division by 1024 and then one by 1000 for each further unit, cutting off
// fractions and moving to the next unit above 1000. So 1024000 stays 1000K, 1025024 is 1001K and
// turns into 1Mb, and 5000000000 goes through 4882812K and 4882Mb to 4Gb.
TEST(FileSizeText, BytesThenKThenMbThenGb) {
  struct Case {
    int64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0"},         {500, "500"},     {1023, "1023"},         {1500, "1K"},        {1024000, "1000K"},
      {1025024, "1Mb"}, {2500000, "2Mb"}, {1024000000, "1000Mb"}, {1025024000, "1Gb"}, {5000000000, "4Gb"}};
  for (const Case& c : cases) EXPECT_EQ(FileSizeText(c.bytes), c.text) << c.bytes;
}

TEST_F(FileListTest, FoldersComeFirstThenMatchingFilesWithDotEntriesHidden) {
  // "song one.WAV" shows that the pattern ignores case. ".dot.wav" matches the pattern too but is
  // hidden for its leading dot, while "notes.txt" and "README" fail the pattern.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "beta", "deep", "#1 take^abc.wav", "a|b.wav",
                                               "h\xC3\xA9llo.wav", "song one.WAV"}));
  EXPECT_EQ(list.List().GetSelection(), -1);
  EXPECT_EQ(Column(0, 0), "Alpha");
  EXPECT_EQ(Column(0, 1), "[dir]");
  EXPECT_EQ(list.List().GetItemFlags(0), static_cast<int32_t>(kFileAttributeFolder));
  EXPECT_EQ(list.List().GetItemData(0), 0);  // the folder icon
  // Names are shown safely: "|" and "^" as "?", "#" doubled so that it draws as itself.
  EXPECT_EQ(Column(3, 0), "##1 take?abc.wav");
  EXPECT_EQ(Column(4, 0), "a?b.wav");
  EXPECT_EQ(Column(4, 1), "500");
  // The files are created during the run, so only the shape of the date can be checked.
  EXPECT_TRUE(std::regex_match(Column(4, 2), std::regex(R"(\d\d/\d\d/\d\d)"))) << Column(4, 2);
  EXPECT_EQ(Column(6, 1), "2Mb");
  EXPECT_EQ(list.List().GetItemFlags(6), 0);
  EXPECT_EQ(list.List().GetItemData(6), 1);  // the file icon

  // Name, size and date columns 100, 40 and 100 wide, after the check box (13) and the icon (17).
  FillSurface(Screen(), 0x1111);
  desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(&Screen()), 0);
  const Point row = RowPoint(4, 0);
  // The size column starts after the frame, check box, icon and name, 1 + 13 + 17 + 100 = 131, and
  // is 40 wide. Any pixel there that is not white shows that the size was drawn.
  const int32_t size = CountPixels(Screen(), kLeft + 131, row.y - 5, kLeft + 171, row.y + 5,
                                   [](Colour c) { return c != 0xFFFF; });
  EXPECT_GT(size, 0);
}

TEST_F(FileListTest, ASecondTapOpensAFolderOrReportsAFile) {
  DoubleTapRow(0);
  EXPECT_EQ(list.Folder(), root / "Alpha");
  EXPECT_EQ(Names(), std::vector<std::string>{"inner.wav"});
  EXPECT_EQ(Column(0, 1), "1K");
  EXPECT_EQ(list.List().GetSelection(), -1);
  const auto self = reinterpret_cast<intptr_t>(&list);
  // The first tap reports the selection. The second opens the folder without a command of its own,
  // and the new listing starts with nothing selected.
  EXPECT_EQ(Posted(), (std::vector<CommandLog::Command>{{kFileListSelectionChanged, kId, self}}));

  DoubleTapRow(0);
  EXPECT_EQ(Posted(), (std::vector<CommandLog::Command>{{kFileListSelectionChanged, kId, self},
                                                        {kFileListFileActivated, kId, self}}));
  EXPECT_EQ(list.GetSelectedPath(SelectedPathMode::kFullPath), root / "Alpha/inner.wav");
  EXPECT_EQ(list.GetSelectedPath(SelectedPathMode::kName), "inner.wav");

  // Holding the pen on an entry reports where, on the screen.
  const Point p = RowPoint(0);
  SendPen(kMsgPenDown, p.x, p.y);
  // The hold needs both the elapsed time and the timer message, since the clock here moves only
  // when told to.
  time.Advance(kListHoldMs);
  desktop.HandleMessage(kMsgTimer, kListHoldTimer, 0);
  SendPen(kMsgPenUp, p.x, p.y);
  EXPECT_EQ(Posted().back(), (CommandLog::Command{kFileListHeld, kId, PackWords(p.x, p.y)}));

  list.List().SetSelection(-1);
  EXPECT_EQ(list.GetSelectedPath(SelectedPathMode::kFullPath), "");
}

TEST_F(FileListTest, OddNamesKeepTheirRealNames) {
  // Found by its real name although the row shows "a?b.wav"; the size of 500 proves that the path
  // leads to the actual file.
  list.List().SetSelection(IndexOf("a|b.wav"));
  const std::string path = list.GetSelectedPath(SelectedPathMode::kFullPath);
  EXPECT_EQ(path, root / "a|b.wav");
  EXPECT_EQ(FileSize(path), 500);

  // 5 pixels from the left falls within the 13 pixel wide check box column.
  TapRow(IndexOf("a|b.wav"), 5);  // the check boxes
  TapRow(IndexOf("h\xC3\xA9llo.wav"), 5);
  TapRow(IndexOf("Alpha"), 5);  // folders have none
  EXPECT_EQ(list.GetCheckedFiles(), (std::vector<std::string>{"a|b.wav", "h\xC3\xA9llo.wav"}));
  list.List().CheckAllItems();
  // Seven entries less the three folders: checking everything passes over folders as a tap does.
  EXPECT_EQ(list.GetCheckedFiles().size(), 4u);

  list.SetFolder(deep);
  list.RefreshFileList();
  ASSERT_EQ(Names(), std::vector<std::string>{kLongName});
  EXPECT_EQ(Column(0, 0), kLongName);  // the whole name, however it is shortened on the screen
  list.List().SetSelection(0);
  const std::string longPath = list.GetSelectedPath(SelectedPathMode::kFullPath);
  EXPECT_GT(longPath.size(), 600u);
  EXPECT_TRUE(PathExists(longPath));
  EXPECT_EQ(list.GetSelectedPath(SelectedPathMode::kName), kLongName);
}

TEST_F(FileListTest, ThePathBarAndTheUpButtonMoveUp) {
  list.SetFolder(root / "Alpha/");  // a trailing "/" is dropped
  list.RefreshFileList();
  EXPECT_EQ(list.Folder(), root / "Alpha");
  const std::vector<std::string> items = PathBarItems();
  const auto depth = static_cast<size_t>(std::count(root.path().begin(), root.path().end(), '/'));
  // One item for the device and one for each path component: a root of "/tmp/x" has two slashes
  // and, with "/Alpha" added, gives four items, the last one, index 3, being selected.
  ASSERT_EQ(items.size(), depth + 2);
  EXPECT_EQ(items.front(), "My Device");
  EXPECT_EQ(items.back(), "/Alpha");
  EXPECT_EQ(list.PathBar().List().GetSelection(), static_cast<int32_t>(depth + 1));

  TapWidget(kFileListUpButtonId);
  RouteQueued();
  EXPECT_EQ(list.Folder(), root.path());
  EXPECT_EQ(Names().front(), "Alpha");

  ChoosePathComponent(1);
  // Item 1 is the topmost folder, the path up to its second slash: "/tmp" for "/tmp/x".
  EXPECT_EQ(list.Folder(), root.path().substr(0, root.path().find('/', 1)));
  ChoosePathComponent(0);
  EXPECT_EQ(list.Folder(), "");  // the root
  EXPECT_EQ(PathBarItems(), std::vector<std::string>{"My Device"});
  EXPECT_GT(list.List().ItemCount(), 0);  // the file system's top folders
  // At the root, the up button has nowhere to go and must leave the folder as it is.
  TapWidget(kFileListUpButtonId);
  RouteQueued();
  EXPECT_EQ(list.Folder(), "");
  list.SetFolder("/");
  EXPECT_EQ(list.Folder(), "");
}

TEST_F(FileListTest, StylesPatternsAndCapacityChooseWhatIsListed) {
  list.SetFileListStyle(kFileListFolders | kFileListPathBar);
  list.RefreshFileList();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "beta", "deep"}));

  list.SetFileListStyle(kFileListFiles);
  list.SetFilePattern("*.*");  // every name, with a dot or without
  list.RefreshFileList();
  // The order ignores case, which puts "README" between "notes.txt" and "song one.WAV".
  EXPECT_EQ(Names(), (std::vector<std::string>{"#1 take^abc.wav", "a|b.wav", "h\xC3\xA9llo.wav", "notes.txt",
                                               "README", "song one.WAV"}));

  list.SetFileListStyle(kAllParts);
  list.List().SetListCapacity(2);  // folders are listed first, the rest is dropped
  list.RefreshFileList();
  EXPECT_EQ(list.List().ItemCount(), 2);
  EXPECT_TRUE(list.List().GetItemFlags(1) & kFileAttributeFolder);

  list.SetFolder(root / "missing");
  list.RefreshFileList();
  // A folder that cannot be listed leaves an empty list rather than the entries of the one before.
  EXPECT_EQ(list.List().ItemCount(), 0);
}

TEST_F(FileListTest, WithoutThePathBarTheListTakesTheWholeArea) {
  const int32_t rowHeight = list.List().RowHeight();
  EXPECT_EQ(rowHeight, 17);  // with icons
  // 22 is the 20 of the path bar plus 2 for the frame, which is why only 2 remains once the bar is
  // gone.
  EXPECT_EQ(list.HeightForRows(6), rowHeight * 6 + 22);
  EXPECT_EQ(list.List().Bounds().y, 20);
  EXPECT_TRUE(list.PathBar().Flags() & kFlagVisible);

  list.SetFileListStyle(kFileListFolders | kFileListFiles);
  EXPECT_EQ(list.List().RowHeight(), FontSmall.height + 4);
  EXPECT_EQ(list.HeightForRows(6), list.List().RowHeight() * 6 + 2);
  EXPECT_EQ(list.List().Bounds().y, 0);
  EXPECT_EQ(list.List().Bounds().height, list.Bounds().height);
  // The hidden bar keeps no visible flag, so it can neither be drawn nor hit over the list that
  // now takes its place.
  EXPECT_EQ(list.PathBar().Flags(), kFlagIgnoresPen);
  // A single tap on a folder row only selects it, so an unchanged folder shows that the up button
  // no longer answers at this spot.
  SendPen(kMsgPenDown, kLeft + kWidth - 15, kTop + 5);  // where "<<" was: the list's first row
  SendPen(kMsgPenUp, kLeft + kWidth - 15, kTop + 5);
  EXPECT_EQ(list.Folder(), root.path());
}

}  // namespace
