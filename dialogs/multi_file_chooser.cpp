/*
 * Shows a modal file list with check boxes and hands back the ticked names with the folder they
 * are in. The ticks live in the list widget and are collected once, when "Ok" arrives. Until then
 * `chosen` is left untouched, so its contents are meaningful to the caller only after
 * kMultiChooserOk.
 */
#include "dialogs/multi_file_chooser.h"

#include <array>

#include "dialogs/file_dialog_parts.h"
#include "ui/button.h"
#include "ui/file_list.h"
#include "ui/modal_dialog.h"

namespace {

constexpr std::array<ListColumn, 2> kColumns = {{{110, 0}, {55, 1}}};
constexpr int32_t kListRows = 8;
constexpr int32_t kListCapacity = 999;

}  // namespace

int32_t MultiFileChooser(Display* display, Window& window, const char* title, std::string_view extension,
                         const std::string& start, ChosenFiles& chosen) {
  if (!display) return 0;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kMultiChooserSize, kMultiChooserSize), title)) return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();

  UIButton ok, cancel, selectAll;
  PlaceDialogButton(desktop, ok, kMultiChooserOk, "Ok", area.right - 115, area.bottom - 27);
  PlaceDialogButton(desktop, cancel, kMultiChooserCancel, "Cancel", area.right - 60, area.bottom - 27);
  PlaceDialogButton(desktop, selectAll, kMultiChooserSelectAll, "Select All", area.left + 10, area.bottom - 27);
  UIFileList files;
  // The extension must bring its own dot, since just "*" is put in front of it: ".txt" becomes the
  // pattern "*.txt".
  PlaceFileList(desktop, files,
                {kMultiChooserList, "Path", area.left + 10, area.top + 40, 200, kListRows, kColumns,
                 kFileListFolders | kFileListFiles | kFileListIcons | kFileListPathBar | kFileListCheckBoxes,
                 kListCapacity, true},
                start, "*" + std::string(extension));

  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    switch (message.wparam & 0xFFFF) {
      case kMultiChooserOk: {
        std::vector<std::string> names = files.GetCheckedFiles();
        if (names.empty()) break;
        // An empty folder from the list is passed on as "/", so the caller has a non-empty folder
        // to join the names to. The names are moved out, so `names` is spent after this.
        chosen = {files.Folder().empty() ? "/" : files.Folder(), std::move(names)};
        return kMultiChooserOk;
      }
      case kMultiChooserCancel:
        return kMultiChooserCancel;
      case kMultiChooserSelectAll:
        files.List().CheckAllItems();
        break;
      default:
        break;
    }
    dialog.Repaint();
  }
  return 0;
}
