/*
 * Gives the file dialogs a common list setup, icon choice and name prompt. PlaceFileList
 * configures a list the caller owns, fills it and adds it to the desktop, and on wide enough
 * displays installs DocumentIcons to pick pictures for the entries. PromptSingleName stands apart
 * from the list and repeats its question until the name is usable or the user gives up.
 */
#include "dialogs/file_dialog_parts.h"

#include "foundation/path_helpers.h"
#include "platform/paths.h"
#include "ui/font.h"
#include "ui/msg_box.h"
#include "ui/prompt_text.h"
#include "ui/shared_pictures.h"

namespace {

constexpr int32_t kDocumentIcon = 1;
constexpr int32_t kFolderIcon = 0;
// Below this width the platform's own file-type icons read better than the program's.
constexpr int32_t kDocumentIconsMinWidth = 240;

}  // namespace

// The suffix is tested before the folder flag, so a folder named "x.vtbundle" shows the document
// icon. When neither test matches, both outputs keep the values they came in with.
void DocumentIcons(const ImageStrip*& icons, int32_t& icon, std::string_view firstColumn, uint32_t flags) {
  if (HasExtension(firstColumn, ".vtproj") || HasExtension(firstColumn, ".vtbundle")) {
    icons = &Pictures().listIcons;
    icon = kDocumentIcon;
  } else if (flags & kFileAttributeFolder) {
    icons = &Pictures().listIcons;
    icon = kFolderIcon;
  }
}

void PlaceFileList(TDesktop& desktop, UIFileList& list, const FileListPlace& place, const std::string& folder,
                   const std::string& pattern) {
  list.SetCaption(place.id, place.caption, kCaptionAboveLeft);
  list.SetFlags(kFlagVisible | kFlagHasCaption);
  list.SetListFont(&FontSmall);
  list.SetArrowStrip(&Pictures().arrowsVertical);
  list.SetColumns(place.columns);
  if (place.checkImage) list.SetCheckImage(&Pictures().checkBoxes, 1);
  list.SetFileListStyle(place.style);
  list.List().SetListCapacity(place.capacity);
  list.SetBounds(place.x, place.y, place.width, list.HeightForRows(place.rows));
  if (Display* display = desktop.GetDisplay(); display && display->Width() >= kDocumentIconsMinWidth)
    list.List().SetIconCallback(DocumentIcons);
  // Folder and pattern are both set before the refresh, so the list is first read with the two in
  // place. The selection is cleared after that.
  list.SetFolder(folder);
  list.SetFilePattern(pattern);
  desktop.AddChild(&list);
  list.RefreshFileList();
  list.List().SetSelection(-1);
  desktop.FocusWidget(&list.List());
}

bool PromptSingleName(Display* display, Window& window, const char* title, std::string& name,
                      std::string_view extension) {
  for (;;) {
    // A result equal to the bare extension means nothing was typed before it, and counts as empty.
    // `name` goes back in on the next round, so a refused name can be corrected.
    if (PromptText(display, window, title, name, extension) != kPromptOk || name.empty() || name == extension)
      return false;
    if (IsSingleName(name)) return true;
    // Without a display the notice cannot be shown, so the loop gives up here.
    if (!display ||
        MessageBox(*display, window, title, "A name cannot contain \"/\" or be \".\" or \"..\".",
                   kMsgBoxInformation) == kPopupQuitting)
      return false;
  }
}
