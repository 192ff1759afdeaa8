/*
 * Runs a modal dialog around one drop-down and returns the number stored with the chosen row. That
 * number, the row's item data, links the caller's `group`, the opening selection and the result,
 * while the row's position stays internal. The engine is needed just to end a preview that may
 * still be sounding when a button is pressed.
 */
#include "dialogs/group_chooser.h"

#include <span>

#include "dialogs/clip_choices.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/modal_dialog.h"
#include "ui/shared_pictures.h"

namespace {
constexpr int32_t kRows = 5;
constexpr int32_t kCapacity = 999;
constexpr Colour kWhite = 0xFFFF;
constexpr Colour kBlack = 0;
}  // namespace

int32_t GroupChooser(Display* display, Window& window, int32_t group, AudioEngine& engine) {
  if (!display) return 0;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kGroupChooserWidth, kGroupChooserHeight), "File In"))
    return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();

  UIButton ok, cancel;
  PlaceDialogButton(desktop, ok, kGroupChooserOk, "Ok", area.right - 120, area.bottom - 30);
  PlaceDialogButton(desktop, cancel, kGroupChooserCancel, "Cancel", area.right - 60, area.bottom - 30);
  UICombo groups;
  groups.SetCaption(kGroupChooserGroups, "Categories", kCaptionAboveLeft);
  groups.SetFlags(kFlagVisible | kFlagHasCaption);
  const ListColumn whole{static_cast<uint16_t>(kGroupChooserWidth - 20), 0};
  groups.InitCombo(area.left + 10, area.top + 45, kGroupChooserWidth - 20, kRows, kCapacity, &FontSmall,
                   &Pictures().arrowsVerticalLight, std::span(&whole, 1));
  groups.SetComboColours(kWhite, kBlack, kWhite, kDialogDark);  // light text on black
  FillGroupItems(groups.List(), false);
  // The row is found by its stored number, so the opening choice does not depend on the order of
  // the rows.
  groups.List().SetSelection(groups.List().FindItemByData(group));
  desktop.AddChild(&groups);

  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    switch (message.wparam & 0xFFFF) {
      case kGroupChooserOk: {
        // Stopped before the selection is checked, so the preview ends even when "Ok" finds no row
        // and the dialog stays open.
        engine.StopPreview();
        const int32_t index = groups.List().GetSelection();
        if (index >= 0) return groups.List().GetItemData(index);
        break;
      }
      case kGroupChooserCancel:
        engine.StopPreview();
        // At -2 this lies outside the group numbers 0 to 8 and cannot be taken for one.
        return kGroupChooserCancelled;
      default:
        break;
    }
    dialog.Repaint();
  }
  return 0;
}
