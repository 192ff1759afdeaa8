#pragma once
// Picks a folder in a list of folders, with "New Folder" and a readout of the free space of the listed
// folder's volume (as megabytes and as the time of CD-quality audio it holds), refreshed every 500 ms.
#include <cstdint>
#include <string>

#include "platform/display.h"
#include "platform/window_system.h"

enum FolderChooserControl : uint16_t {
  kFolderChooserCancel = 2,
  kFolderChooserList = 3,
  kFolderChooserOk = 4,
  kFolderChooserNew = 5,  // "New Folder"; the readout has this id as well but sends nothing
};
inline constexpr int32_t kFolderChooserSize = 220;
inline constexpr uint32_t kFreeSpaceTimer = 11;
inline constexpr uint32_t kFreeSpaceTimerPeriodMs = 500;

// Lists the folders of `start`; on "Ok" `path` becomes the listed folder ("/" for the root). Returns
// kFolderChooserOk, kFolderChooserCancel, or 0 when the program is quitting or there is no display.
int32_t FolderChooser(Display* display, Window& window, const char* title, std::string& path,
                      const std::string& start);

// The readout for `freeKiB` free: the megabytes, and the seconds of 44 100 bytes each, in hours, minutes
// and seconds. 64-bit throughout, so volumes past 4 TiB read right.
std::string StorageSpaceText(uint64_t freeKiB);
