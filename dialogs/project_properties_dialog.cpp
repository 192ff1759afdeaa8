/*
 * Holds two modal dialogs over the same project texts: one edits them, the other shows them
 * read-only with the creation date. Both build their boxes with the same helper and read commands
 * in a loop. In the editing dialog the boxes are the working copy: the prompt opened by an "Edit"
 * button changes its box, and the project's texts are written from the boxes on "Ok".
 */
#include "dialogs/project_properties_dialog.h"

#include <array>

#include "platform/files.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/modal_dialog.h"
#include "ui/prompt_text.h"

namespace {

// The index ties these names to the boxes, the texts and the "Edit" buttons: 0 author, 1 title, 2
// notes. Reordering one means reordering them all.
constexpr const char* kTextNames[] = {"Author", "Title", "Notes"};

// A text box of the dialogs, 20 high across the dialog at `top`.
void PlaceTextBox(TDesktop& desktop, UIEdit& box, const Rect& area, int32_t top, const char* caption,
                  const std::string& text, bool readOnly) {
  box.SetCaption(kPropertiesEditTitle, caption, kCaptionAboveLeft);
  // kFlagPostsCommands is left out on purpose: the boxes share their id with the title's "Edit"
  // button, so a command from one would open the title prompt.
  box.SetFlags(kFlagVisible | kFlagHasCaption | kFlagFocusable);
  box.SetBounds(area.left + 10, area.top + top, area.right - area.left - 20, 20);
  box.SetEditFont(&FontSmall);
  box.SetMaxLength(static_cast<int32_t>(ProjectAbout::kMaxBytes));
  box.SetEditText(text);
  box.SetEditSelection(0, -1);
  box.SetReadOnly(readOnly);
  desktop.AddChild(&box);
}

}  // namespace

std::optional<std::string> ProjectCreatedText(const std::string& path) {
  const std::optional<int64_t> created = FileCreationTime(path);
  if (!created) return std::nullopt;
  return LongDateText(*created);
}

int32_t ProjectPropertiesDialog(Display* display, Window& window, ProjectAbout& about) {
  if (!display) return 0;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kPropertiesWidth, kPropertiesHeight),
                   "Project Properties"))
    return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();

  std::array<UIEdit, 3> boxes;
  const std::string* texts[] = {&about.author, &about.title, &about.notes};
  // The box tops are 50, 100 and 150. At 20 high, each ends where its "Edit" button starts: 70,
  // 120 and 170.
  for (size_t i = 0; i < boxes.size(); ++i)
    PlaceTextBox(desktop, boxes[i], area, 50 + 50 * static_cast<int32_t>(i), kTextNames[i], *texts[i], false);
  UIButton ok, cancel;
  PlaceDialogButton(desktop, ok, kPropertiesOk, "Ok", area.right - 115, area.bottom - 27);
  PlaceDialogButton(desktop, cancel, kPropertiesCancel, "Cancel", area.right - 60, area.bottom - 27);
  std::array<UIButton, 3> edits;
  // The ids run on from kPropertiesEditAuthor as 4, 5 and 6, which lets the command loop get the
  // box index back by subtraction: 5 - 4 = 1, the title.
  for (size_t i = 0; i < edits.size(); ++i)
    PlaceDialogButton(desktop, edits[i], static_cast<uint16_t>(kPropertiesEditAuthor + i), "Edit", area.right - 50,
                      area.top + 70 + 50 * static_cast<int32_t>(i), 40);
  desktop.FocusWidget(&boxes[0]);

  dialog.SetKeyCommands(kPropertiesOk, kPropertiesCancel);
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    const auto id = static_cast<uint16_t>(message.wparam & 0xFFFF);
    switch (id) {
      case kPropertiesOk:
        about.author = ProjectAbout::Fit(boxes[0].Text());
        about.title = ProjectAbout::Fit(boxes[1].Text());
        about.notes = ProjectAbout::Fit(boxes[2].Text());
        return kPropertiesOk;
      case kPropertiesCancel:
        return kPropertiesCancel;
      case kPropertiesEditAuthor:
      case kPropertiesEditTitle:
      case kPropertiesEditNotes: {
        const size_t which = id - kPropertiesEditAuthor;
        std::string text = boxes[which].Text();
        const int32_t answer = PromptText(display, window, kTextNames[which], text);
        // The prompt has been running on the same display and window, so this dialog is resumed
        // whatever the answer, before its widgets are used again.
        dialog.Resume();
        if (answer == kPromptOk) {
          boxes[which].SetEditText(text);
          desktop.FocusWidget(&boxes[which]);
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

int32_t AboutProjectDialog(Display* display, Window& window, const ProjectAbout& about, const std::string& path) {
  if (!display) return 0;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kPropertiesWidth, kAboutHeight), "About Project"))
    return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();

  std::array<UIEdit, 4> boxes;
  // This array owns its strings, unlike the pointer table of the properties dialog, because the
  // created text is a temporary. With no creation date the fourth box is empty.
  const std::string texts[] = {about.author, about.title, about.notes, ProjectCreatedText(path).value_or("")};
  const char* captions[] = {kTextNames[0], kTextNames[1], kTextNames[2], "Created"};
  for (size_t i = 0; i < boxes.size(); ++i)
    PlaceTextBox(desktop, boxes[i], area, 40 + 35 * static_cast<int32_t>(i), captions[i], texts[i], true);
  UIButton edit, proceed;
  PlaceDialogButton(desktop, edit, kAboutEdit, "Edit", area.left + 10, area.bottom - 27);
  PlaceDialogButton(desktop, proceed, kAboutContinue, "Continue", area.right - 60, area.bottom - 27);

  // Both key commands lead to "Continue", as a read-only view has nothing to cancel.
  dialog.SetKeyCommands(kAboutContinue, kAboutContinue);
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    const auto id = static_cast<uint16_t>(message.wparam & 0xFFFF);
    if (id == kAboutContinue || id == kAboutEdit) return id;
  }
  return 0;
}
