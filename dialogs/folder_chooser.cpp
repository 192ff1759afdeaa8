/*
 * Runs a modal folder picker in which the answer is the folder being listed. The file list does
 * the navigation, and ListedFolder supplies its current place to "Ok", to "New Folder" and to the
 * free-space timer, so these three agree on where the user is. The timer works beside the command
 * loop: moving to another volume shows in the readout at a later tick, without a command of its
 * own.
 */
#include "dialogs/folder_chooser.h"

#include <array>
#include <cinttypes>
#include <cstdio>

#include "dialogs/file_dialog_parts.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/file_list.h"
#include "ui/modal_dialog.h"

namespace {

constexpr std::array<ListColumn, 2> kColumns = {{{115, 0}, {50, 1}}};
constexpr int32_t kListRows = 6;
constexpr int32_t kListCapacity = 512;
// Seconds of 16-bit stereo at 44 100 Hz, counted as 44 100 bytes a second.
constexpr uint64_t kBytesPerSecond = 44100;

// The list reports the root as an empty string. It becomes "/" here so that joining names and
// querying the volume get a usable path.
std::string ListedFolder(const UIFileList& files) {
  return files.Folder().empty() ? "/" : files.Folder();
}

}  // namespace

// 1048576 KiB is 1073741824 bytes, or 24347 whole seconds, and reads "1024Mb (06h 45min 47sec)".
// Multiplying before dividing keeps the part of a second each KiB adds. The product cannot
// overflow for a figure that was itself a 64-bit byte count divided by 1024.
std::string StorageSpaceText(uint64_t freeKiB) {
  // Whole numbers: a float's 24 bits would be off by minutes on a large volume.
  const uint64_t seconds = freeKiB * 1024 / kBytesPerSecond;
  char text[96];
  snprintf(text, sizeof text, "Storage Space: #002080%" PRIu64 "Mb (%02" PRIu64 "h %02" PRIu64 "min %" PRIu64 "sec)",
           freeKiB / 1024, seconds / 3600, (seconds / 60) % 60, seconds % 60);
  return text;
}

int32_t FolderChooser(Display* display, Window& window, const char* title, std::string& path,
                      const std::string& start) {
  if (!display) return 0;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kFolderChooserSize, kFolderChooserSize), title)) return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();

  UIButton ok, cancel, newFolder;
  PlaceDialogButton(desktop, ok, kFolderChooserOk, "Ok", area.right - 115, area.bottom - 27);
  PlaceDialogButton(desktop, cancel, kFolderChooserCancel, "Cancel", area.right - 60, area.bottom - 27);
  PlaceDialogButton(desktop, newFolder, kFolderChooserNew, "New Folder", area.left + 10, area.bottom - 27, 70);
  UIFileList folders;
  PlaceFileList(desktop, folders,
                {kFolderChooserList, "Selected Folder", area.left + 10, area.top + 40, 200, kListRows, kColumns,
                 kFileListFolders | kFileListIcons | kFileListPathBar, kListCapacity, false},
                start, "*.*");
  // Read-only and longer than a typed text could be: no length limit cuts the readout.
  UIEdit readout;
  readout.SetCaption(kFolderChooserNew, nullptr, 0);
  readout.SetFlags(kFlagVisible);
  readout.SetBounds(area.left + 10, area.top + 170, kFolderChooserSize - 20, 30);
  readout.SetEditFont(&FontSmall);
  readout.SetReadOnly(true);
  desktop.AddChild(&readout);
  dialog.SetTicker(kFreeSpaceTimer, kFreeSpaceTimerPeriodMs, [&] {
    // When the query fails the last text stays up until a later tick succeeds.
    if (const std::optional<VolumeSpace> space = QueryVolumeSpace(ListedFolder(folders)))
      readout.SetEditText(StorageSpaceText(space->availableBytes / 1024));
  });

  dialog.SetKeyCommands(kFolderChooserOk, kFolderChooserCancel);
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    // Only the id is looked at. Messages from the list reach the default case and lead to a
    // repaint.
    switch (message.wparam & 0xFFFF) {
      case kFolderChooserOk:
        // A folder merely highlighted in the list is not the answer; it has to be the one whose
        // contents are listed.
        path = ListedFolder(folders);
        return kFolderChooserOk;
      case kFolderChooserCancel:
        return kFolderChooserCancel;
      case kFolderChooserNew: {
        std::string name;
        const bool named = PromptSingleName(display, window, "Folder Name?", name);
        // Called before `named` is looked at, so the dialog resumes after a cancelled prompt too.
        dialog.Resume();
        if (named) {
          // The prompt has refused "/" and "..", so the new folder lands directly inside the
          // listed one. The list is then read again and shows what is really there.
          MakeFolder(JoinPath(ListedFolder(folders), name));
          folders.RefreshFileList();
        }
        break;
      }
      default:
        break;
    }
    dialog.Repaint();
  }
  return 0;
}
