/*
 * Runs a modal file picker whose answer is built from two things: the folder the list is showing
 * and the text in a read-only name field. Selecting a file copies its name into the field, and
 * "Ok" joins field and folder, so the field rather than the list selection decides the result.
 * Activating a file posts the "Ok" command and ends through the same case. Deleting has to keep
 * list, field and disk in agreement.
 */
#include "dialogs/file_chooser.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "dialogs/file_dialog_parts.h"
#include "foundation/path_helpers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/file_list.h"
#include "ui/markup.h"
#include "ui/modal_dialog.h"
#include "ui/msg_box.h"

namespace {

constexpr std::array<ListColumn, 3> kColumns = {{{110, 0}, {50, 1}, {85, 1}}};
constexpr int32_t kListRows = 6;
constexpr int32_t kListCapacity = 512;

}  // namespace

// "/songs/a.vtproj" gives "/songs", and a text without a slash comes back whole. For "/a.vtproj"
// the slash is at 0 and the result is an empty string.
std::string FileChooserStartFolder(const std::string& path) {
  if (path.empty()) return ProgramPath("Data");
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

int32_t FileChooser(Display* display, Window& window, const char* title, std::string& path,
                    std::string_view extension) {
  if (!display) return 0;
  ModalDialog dialog;
  // Leaves 20 pixels of the display free until the maximum takes over: a display 240 wide gives
  // 220, one 800 wide gives 300.
  const int32_t width = std::min(display->Width() - 20, kFileChooserMaxWidth);
  if (!dialog.Open(display, window, CentredRect(*display, width, kFileChooserHeight), title)) return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();

  UIEdit name;
  name.SetCaption(kFileChooserName, "File name", kCaptionAboveLeft);
  name.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  name.SetBounds(area.left + 10, area.top + 40, width - 20, 20);
  name.SetEditFont(&FontSmall);
  name.SetReadOnly(true);
  name.SetEditSelection(0, -1);
  desktop.AddChild(&name);
  UIButton ok, cancel, remove;
  PlaceDialogButton(desktop, ok, kFileChooserOk, "Ok", area.right - 115, area.bottom - 27);
  PlaceDialogButton(desktop, cancel, kFileChooserCancel, "Cancel", area.right - 60, area.bottom - 27);
  PlaceDialogButton(desktop, remove, kFileChooserDelete, "Delete", area.left + 10, area.bottom - 27);
  UIFileList files;
  PlaceFileList(desktop, files,
                {kFileChooserList, "Path", area.left + 10, area.top + 72, width - 20, kListRows, kColumns,
                 kFileListFolders | kFileListFiles | kFileListIcons | kFileListPathBar, kListCapacity, true},
                FileChooserStartFolder(path), "*" + std::string(extension));

  // Gives an empty string both when nothing is selected and when a folder is, so the callers need
  // one test to know there is a file to act on.
  const auto selectedFile = [&files]() -> std::string {
    const UIListBox& list = files.List();
    const int32_t index = list.GetSelection();
    if (index < 0 || (list.GetItemFlags(index) & kFileAttributeFolder)) return {};
    return files.GetSelectedPath(SelectedPathMode::kName);
  };

  dialog.SetKeyCommands(kFileChooserOk, kFileChooserCancel);
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    // The low 16 bits hold the control's id and the high 16 what happened to it.
    const auto id = static_cast<uint16_t>(message.wparam & 0xFFFF);
    const auto code = static_cast<uint16_t>(message.wparam >> 16);
    switch (id) {
      case kFileChooserList:
        // Selecting a folder leaves the earlier name standing, so a name can be carried into
        // another folder.
        if (const std::string chosen = selectedFile(); !chosen.empty()) name.SetEditText(chosen);
        // Posted after the name has been stored, so the "Ok" case finds the field already filled.
        if (code == kFileListFileActivated) window.Post(kMsgCommand, kFileChooserOk);
        break;
      case kFileChooserOk: {
        // Without a name there is no path to return, and the dialog stays open.
        if (name.Text().empty()) break;
        std::string file = name.Text();
        if (!HasExtension(file, extension)) file += extension;
        // `path` is written nowhere else, so the caller's text survives "Cancel" and quitting. An
        // empty listed folder stands for the root.
        path = JoinPath(files.Folder().empty() ? "/" : files.Folder(), file);
        return kFileChooserOk;
      }
      case kFileChooserCancel:
        return kFileChooserCancel;
      case kFileChooserDelete: {
        const std::string chosen = selectedFile();
        if (chosen.empty()) break;
        // Taken before the question is put, so the path the user confirms is the one that gets
        // removed.
        const std::string full = files.GetSelectedPath(SelectedPathMode::kFullPath);
        const std::string text = "Do you really want to permanently delete this file?\r\r#00FFFF" + MarkupLiteral(full);
        const int32_t answer = MessageBox(*display, window, "Delete File?", text, kMsgBoxQuestion);
        // Quitting is checked apart from "No": it must leave the dialog at once instead of going
        // round the loop again.
        if (answer == kPopupQuitting) return 0;
        if (answer != kMsgBoxYes) break;
        // Whether the removal worked is judged by PathExists below, so after a failed one the name
        // stays in the field.
        RemoveFile(full);
        // The name must not outlive its file: "Ok" would hand back a path to nothing.
        if (name.Text() == chosen && !PathExists(full)) name.SetEditText("");
        files.RefreshFileList();
        break;
      }
      default:
        break;
    }
    dialog.Repaint();
  }
  return 0;
}
