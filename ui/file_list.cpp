/*
 * Shows the contents of one folder in a list, with an optional bar above it for moving up the
 * path. folder_ holds the current path, with the empty string as the root, and Open changes it and
 * refills both the list and the bar. The child widgets report by command messages, which
 * HandleMessage turns into a folder change or a notification posted to the window. SetFolder and
 * the style's folder and file bits show in the list only after RefreshFileList.
 */
#include "ui/file_list.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "platform/files.h"
#include "platform/paths.h"
#include "ui/desktop.h"
#include "ui/markup.h"
#include "ui/palette.h"
#include "ui/shared_pictures.h"

namespace {

constexpr int32_t kPathBarRows = 8;
constexpr int32_t kFolderIcon = 0;
constexpr int32_t kFileIcon = 1;

// "/a/b" gives "", "a" and "b"; the root "" gives "" alone.
std::vector<std::string_view> PathComponents(std::string_view folder) {
  // A path with n slashes gives n + 1 parts, so the result has at least one and parts[0] can be
  // read without a test.
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t slash = folder.find('/');
    parts.push_back(folder.substr(0, slash));
    if (slash == std::string_view::npos) return parts;
    folder.remove_prefix(slash + 1);
  }
}

}  // namespace

// Divisions cut off the remainder: 1023 gives "1023", 1536 gives "1K" and 2097152, which is 2048
// KiB, gives "2Mb". The steps above K divide by 1000, so 1001 KiB is already "1Mb".
std::string FileSizeText(int64_t bytes) {
  const int64_t kib = bytes / 1024;
  char text[32];
  if (kib == 0) {
    std::snprintf(text, sizeof text, "%" PRId64, bytes);
  } else if (kib <= 1000) {
    std::snprintf(text, sizeof text, "%" PRId64 "K", kib);
  } else if (kib > 1000000) {
    std::snprintf(text, sizeof text, "%" PRId64 "Gb", kib / 1000000);
  } else {
    std::snprintf(text, sizeof text, "%" PRId64 "Mb", kib / 1000);
  }
  return text;
}

UIFileList::UIFileList() {
  type_ = kTypeFileList;
  list_.SetCaption(kFileListListId, nullptr, kCaptionBelow);
  list_.SetListCapacity(kFileListCapacity);
  list_.SetFlags(kFlagVisible | kFlagFocusable);
  list_.SetColumns(columns_);
  pathBar_.SetCaption(kFileListPathBarId, nullptr, kCaptionBelow);
  pathBar_.SetComboColours(0, kListBackground, 0, kDialogDark);
  upButton_.SetCaption(kFileListUpButtonId, "<<", kCaptionInside);
  upButton_.SetButtonStyle(kButtonFramed);
  upButton_.SetFaceColour(kButtonFace);
  // HitTest lets earlier children win, so the list comes before the path bar and the button where
  // they overlap.
  AddChild(&list_);
  AddChild(&pathBar_);
  AddChild(&upButton_);
}

void UIFileList::SetFileListStyle(uint32_t style) {
  style_ = style;
  if (font_) list_.SetListFont(font_);
  list_.SetFlags(kFlagVisible | kFlagFocusable);
  const bool icons = style & kFileListIcons;
  uint32_t listStyle = kListCached;
  if (icons) listStyle |= kListIcons;
  if (style & kFileListCheckBoxes) listStyle |= kListCheckBoxes;
  list_.SetListStyle(listStyle);
  // Folders and files have one icon each: the program's own pair.
  if (icons) list_.SetIconList(&Pictures().listIcons);
  Layout();
}

void UIFileList::SetFolder(std::string_view path) {
  // "/a/" becomes "/a", and "/" becomes the empty root. The rest of the code adds its own slashes.
  if (path.ends_with('/')) path.remove_suffix(1);
  folder_ = path;
}

void UIFileList::SetListFont(Font* font) {
  font_ = font;
  list_.SetListFont(font);
  Layout();
}

void UIFileList::SetColumns(std::span<const ListColumn> columns) {
  // Columns beyond the room in columns_ are dropped. The list is given the kept copy, not the
  // caller's span.
  columnCount_ = static_cast<int32_t>(std::min<size_t>(columns.size(), columns_.size()));
  std::copy_n(columns.begin(), columnCount_, columns_.begin());
  list_.SetColumns(std::span(columns_).first(static_cast<size_t>(columnCount_)));
  list_.LayoutList();
}

void UIFileList::SetArrowStrip(const ImageStrip* strip) {
  arrows_ = strip;
  list_.SetArrowStrip(strip);
  Layout();
}

int32_t UIFileList::HeightForRows(int32_t rows) const {
  // The 20 pixels are the strip that Layout keeps free above the list; the two have to change
  // together.
  return list_.HeightForRows(rows) + ((style_ & kFileListPathBar) ? 20 : 0);
}

void UIFileList::Layout() {
  const int32_t width = Bounds().width, height = Bounds().height;
  if (!(style_ & kFileListPathBar)) {
    list_.SetBounds(0, 0, width, height);
    // SetFlags replaces all flags, so leaving out kFlagVisible also hides the bar and the button.
    pathBar_.SetFlags(kFlagIgnoresPen);
    upButton_.SetFlags(kFlagIgnoresPen);
  } else {
    list_.SetBounds(0, 20, width, height - 20);
    const int32_t boxHeight = (font_ ? font_->height : 0) + 4;
    const ListColumn wholeWidth = {static_cast<uint16_t>(std::max(width - 25, 0)), 0};
    // At width 200 the bar takes 0 to 175 and the button 180 to 200, with a gap of 5. InitCombo is
    // given capacity 0, so RebuildPathBar has to follow it to make room for the path's items.
    pathBar_.InitCombo(0, 0, width - 25, kPathBarRows, 0, font_, arrows_, std::span(&wholeWidth, 1));
    pathBar_.SetFlags(kFlagVisible);
    upButton_.SetBounds(width - 20, 0, 20, boxHeight);
    upButton_.SetFlags(kFlagVisible | kFlagHasCaption);
    RebuildPathBar();
  }
  list_.LayoutList();
}

void UIFileList::AddEntries(const std::string& where, bool folders) {
  // "*.*" is how users ask for every file, names without a dot included.
  const std::string_view pattern = pattern_ == "*.*" ? "*" : std::string_view(pattern_);
  const bool dayFirst = LocaleWritesDayFirst();
  // Everything is listed and filtered here, because the pattern applies to files only and folders
  // are shown whatever it says.
  for (const FolderEntry& entry : ListFolder(where, "*")) {
    if (entry.isFolder != folders || entry.name.starts_with('.')) continue;
    bool added = false;
    if (folders) {
      // The shown text has its name passed through MarkupLiteral and uses | between columns. The
      // plain name goes in as the key, from which paths are built later.
      added = list_.AddItem(MarkupLiteral(entry.name) + "|[dir]", kFolderIcon, kFileAttributeFolder, entry.name);
    } else if (WildcardMatch(pattern, entry.name)) {
      // A file whose status cannot be read is still listed, with empty size and date.
      const auto status = QueryFileStatus(JoinPath(where, entry.name));
      const std::string size = status ? FileSizeText(status->size) : "";
      const std::string date = status ? FileDateText(status->modified, dayFirst) : "";
      added = list_.AddItem(MarkupLiteral(entry.name) + "|" + size + "|" + date, kFileIcon, 0, entry.name);
    } else {
      continue;
    }
    if (!added) return;  // full
  }
}

void UIFileList::RefreshFileList() {
  list_.ClearItems();
  const std::string where = folder_.empty() ? "/" : folder_;
  // Folders go in first, so when the list's capacity runs out it is files that are left out.
  if (style_ & kFileListFolders) AddEntries(where, true);
  if (style_ & kFileListFiles) AddEntries(where, false);
  list_.SortItems(0, 1);
  list_.LayoutList();
  list_.SetSelection(-1);
  if (style_ & kFileListPathBar) RebuildPathBar();
}

void UIFileList::RebuildPathBar() {
  UIListBox& items = pathBar_.List();
  const std::vector<std::string_view> parts = PathComponents(folder_);
  items.SetListCapacity(static_cast<int32_t>(parts.size()));
  for (size_t i = 0; i < parts.size(); ++i) {
    // "/a/b" gives "My Device", "/a" and "/b", with the last one selected. Each item's data is its
    // component index, which HandleMessage uses to cut the path.
    const std::string text = i == 0 && parts[i].empty() ? "My Device" : "/" + MarkupLiteral(parts[i]);
    items.AddItem(text, static_cast<int32_t>(i), 0);
  }
  items.SetSelection(static_cast<int32_t>(parts.size()) - 1);
  items.LayoutList();
}

void UIFileList::Open(std::string folder) {
  folder_ = std::move(folder);
  RefreshFileList();
}

void UIFileList::ActivateSelection() {
  const int32_t index = list_.GetSelection();
  if (index < 0) return;
  if (!(list_.GetItemFlags(index) & kFileAttributeFolder)) {
    Post(kFileListFileActivated, reinterpret_cast<intptr_t>(this));
    return;
  }
  // JoinPath builds the new path before Open clears the list that the key comes from.
  Open(JoinPath(folder_, list_.GetItemKey(index)));
}

std::string UIFileList::GetSelectedPath(SelectedPathMode mode) const {
  const int32_t index = list_.GetSelection();
  if (index < 0) return {};
  const std::string_view name = list_.GetItemKey(index);
  return mode == SelectedPathMode::kName ? std::string(name) : JoinPath(folder_, name);
}

// Gives bare names without the folder. A refresh adds the items anew without check marks, so marks
// do not last through a folder change.
std::vector<std::string> UIFileList::GetCheckedFiles() const {
  std::vector<std::string> names;
  for (int32_t i = 0; i < list_.ItemCount(); ++i) {
    if (list_.GetItemFlags(i) & kItemChecked) names.emplace_back(list_.GetItemKey(i));
  }
  return names;
}

void UIFileList::Post(uint16_t code, intptr_t lparam) {
  // The code goes in the high word and the id in the low one: code 2 from id 5 is 0x00020005. The
  // message is queued, so the owner sees it after the current handling has returned.
  TDesktop::PostToWindow(kMsgCommand, (uint32_t{code} << 16) | Id(), lparam);
}

int32_t UIFileList::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  switch (event) {
    case kMsgSize:
      Layout();
      return 0;
    case kMsgPenDown:
    case kMsgPenUp:
      return 0;  // the pen on the file list's own area (between its parts)
    case kMsgCommand:
      break;
    default:
      return Broadcast(event, wparam, lparam);
  }
  const auto code = static_cast<uint16_t>(wparam >> 16);
  switch (wparam & 0xFFFF) {
    case kFileListListId:
      if (code == kListSelectionChanged) Post(kFileListSelectionChanged, reinterpret_cast<intptr_t>(this));
      if (code == kListActivated) ActivateSelection();
      // Passes on the list's own lparam, where the other notifications carry this file list.
      if (code == kListHeld) Post(kFileListHeld, lparam);
      return 1;
    case kFileListPathBarId: {
      // The folder up to and including the chosen component; the first one alone is the root.
      const int32_t chosen = pathBar_.List().GetItemData(pathBar_.List().GetSelection());
      const std::vector<std::string_view> parts = PathComponents(folder_);
      if (chosen < 0 || chosen >= static_cast<int32_t>(parts.size())) return 1;
      // Each further component adds its slash and its length: choosing item 1 in "/a/b" gives 0 +
      // 1 + 1 = 2, which is "/a". Item 0 gives length 0, the root.
      size_t length = parts[0].size();
      for (int32_t i = 1; i <= chosen; ++i) length += 1 + parts[i].size();
      Open(folder_.substr(0, length));
      return 1;
    }
    case kFileListUpButtonId:
      // "/a/b" goes to "/a" and "/a" to the root. The root has no slash, so the button does
      // nothing there.
      if (const size_t slash = folder_.rfind('/'); slash != std::string::npos) Open(folder_.substr(0, slash));
      return 1;
    default:
      return 0;
  }
}
