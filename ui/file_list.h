#pragma once
// A browser of the file system's folders: a list of the current folder's folders and files (name, size and
// date columns, optional icons and check boxes) under an optional path bar, a combo of the path's folders
// beside a "<<" button that goes up one folder. A second tap on a folder opens it; on a file it is reported.
// Notifications are posted to the window as commands (FileListNotification) with the file list's id.
//
// Each entry keeps its real name apart from what the list shows, so names holding "|", markup characters or
// line breaks, and names too long to show, still open, report and tick the right file.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/button.h"
#include "ui/combo.h"
#include "ui/font.h"
#include "ui/image_strip.h"
#include "ui/list_box.h"
#include "ui/tobject.h"

enum FileListStyle : uint32_t {
  kFileListFolders = 1,
  kFileListFiles = 2,  // those matching the pattern
  kFileListIcons = 4,
  kFileListPathBar = 8,
  kFileListCheckBoxes = 64,
};

enum FileListNotification : uint16_t {
  kFileListSelectionChanged = 1,  // lparam: the file list
  kFileListFileActivated = 2,     // a file (not a folder) was tapped twice; lparam: the file list
  kFileListHeld = 10,             // lparam: the pen's screen position
};

enum class SelectedPathMode {
  kFullPath,  // the folder and the name
  kName,
};

inline constexpr uint16_t kFileListListId = 1;
inline constexpr uint16_t kFileListPathBarId = 10;
inline constexpr uint16_t kFileListUpButtonId = 11;
inline constexpr int32_t kFileListCapacity = 256;
// Items of folders carry this flag (which also leaves them without a check box).
inline constexpr uint32_t kFileAttributeFolder = kItemNoCheckBox;

// "500" bytes, "1K" up to 1000 KiB, "2Mb" up to a million KiB, then "3Gb".
std::string FileSizeText(int64_t bytes);

class UIFileList : public TObject {
 public:
  UIFileList();

  // The list takes the font, rows 4 higher than it (17 with icons), cached drawing, icons and check boxes.
  void SetFileListStyle(uint32_t style);
  // An absolute folder; one trailing "/" is dropped, so "" and "/" both stand for the root.
  void SetFolder(std::string_view path);
  // A wildcard ("*" and "?", without regard to case) that listed file names match; "*.*" matches every name.
  void SetFilePattern(std::string_view pattern) { pattern_ = pattern; }
  // Font of the list and the path bar; the list's rows become 4 higher than it.
  void SetListFont(Font* font);
  // At most three: name, size and date.
  void SetColumns(std::span<const ListColumn> columns);
  // The arrows of the list's scroll bar.
  void SetArrowStrip(const ImageStrip* strip);
  void SetCheckImage(const ImageStrip* strip, int32_t column) { list_.SetCheckImage(strip, column); }

  // Lists the folder again from the file system, sorted with folders first, with nothing selected. Hidden
  // (dot) entries are left out; a folder that cannot be read lists nothing; entries beyond the list's
  // capacity are dropped.
  void RefreshFileList();

  // The selected entry's real name, or the folder joined with it; empty when nothing is selected.
  std::string GetSelectedPath(SelectedPathMode mode) const;
  // The real names of the ticked files, in list order.
  std::vector<std::string> GetCheckedFiles() const;
  int32_t HeightForRows(int32_t rows) const;

  const std::string& Folder() const { return folder_; }
  UIListBox& List() { return list_; }
  UICombo& PathBar() { return pathBar_; }

  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  void Layout();
  void AddEntries(const std::string& where, bool folders);
  void RebuildPathBar();
  void Open(std::string folder);
  void ActivateSelection();
  void Post(uint16_t code, intptr_t lparam);

  uint32_t style_ = 0;
  std::string pattern_ = "*";
  std::string folder_;
  std::array<ListColumn, 3> columns_ = {{{100, 0}, {40, 0}, {100, 1}}};
  int32_t columnCount_ = 3;
  UIListBox list_;
  UICombo pathBar_;
  UIButton upButton_;
  Font* font_ = nullptr;
  const ImageStrip* arrows_ = nullptr;
};
