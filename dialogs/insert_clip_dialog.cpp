/*
 * Runs a modal picker with two linked drop-downs, where the group filter decides which clips the
 * second one offers. A change of filter rebuilds the clip list from the pool's folder and drops
 * the selection. The chosen clip is read afresh for each command, and a number above 0 means there
 * is one. Previewing goes through the engine and leaves the dialog open, so both closing buttons
 * stop it.
 */
#include "dialogs/insert_clip_dialog.h"

#include <array>
#include <span>

#include "dialogs/clip_choices.h"
#include "pool/clip_group.h"
#include "pool/clip_list.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/modal_dialog.h"
#include "ui/shared_pictures.h"

namespace {

constexpr int32_t kClipRows = 5;
constexpr int32_t kClipCapacity = 999;
constexpr Colour kWhite = 0xFFFF;
constexpr Colour kBlack = 0;

// Light text on black, as both drop-downs of this dialog are drawn.
void PlaceCombo(TDesktop& desktop, UICombo& combo, uint16_t id, const char* caption, int32_t x, int32_t y,
                int32_t rows, int32_t capacity, const ImageStrip* arrows, std::span<const ListColumn> columns) {
  combo.SetCaption(id, caption, kCaptionAboveLeft);
  combo.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  combo.InitCombo(x, y, kInsertClipWidth - 20, rows, capacity, &FontSmall, arrows, columns);
  combo.SetComboColours(kWhite, kBlack, kWhite, kDialogDark);
  desktop.AddChild(&combo);
}

}  // namespace

int32_t InsertClipDialog(Display* display, Window& window, AudioEngine& engine) {
  if (!display) return 0;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kInsertClipWidth, kInsertClipHeight), "Insert Audio Clip"))
    return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();
  // A reference into the engine's document, so refills read the pool as it is at that moment.
  AudioPool& pool = engine.Doc().pool;

  UIButton insert, cancel, preview;
  PlaceDialogButton(desktop, insert, kInsertClipInsert, "Insert", area.right - 120, area.bottom - 30);
  PlaceDialogButton(desktop, cancel, kInsertClipCancel, "Cancel", area.right - 60, area.bottom - 30);
  PlaceDialogButton(desktop, preview, kInsertClipPreview, "Preview", area.left + 10, area.top + 95);
  UICombo filter, clips;
  const ListColumn whole{static_cast<uint16_t>(kInsertClipWidth - 20), 0};
  PlaceCombo(desktop, filter, kInsertClipGroupFilter, "Group", area.left + 10, area.top + 40, kGroupFilterRows,
             kGroupFilterCapacity, &Pictures().arrowsVertical, std::span(&whole, 1));
  PlaceCombo(desktop, clips, kInsertClipClips, "Clips", area.left + 10, area.top + 75, kClipRows, kClipCapacity,
             &Pictures().arrowsVerticalLight, kClipColumns);
  FillGroupItems(filter.List(), true);
  filter.List().SetSelection(0);

  // The selection is cleared after filling, because an old row number could now stand for a
  // different clip. Until the user picks again, "Insert" and "Preview" have nothing to act on.
  const auto refill = [&](int32_t group) {
    FillClipItems(clips.List(), ListPoolClips(pool.Folder(), 0, group, true, pool.Notice()));
    clips.List().SetSelection(-1);
  };
  // The first fill is made by hand and has to match the filter's opening row, which was set to 0
  // just above.
  refill(kAllClipGroups);
  desktop.FocusWidget(&clips.List());
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    const auto id = static_cast<uint16_t>(message.wparam & 0xFFFF);
    const auto code = static_cast<uint16_t>(message.wparam >> 16);
    // Read before the switch, so it describes the list as it was when the command came. A refill
    // below makes it stale, but the next message reads it again.
    const int32_t clip = SelectedClip(clips.List());
    switch (id) {
      case kInsertClipInsert:
        engine.StopPreview();
        // Clip numbers returned here are above 0, which leaves 0 free to mean that nothing was
        // chosen.
        if (clip > 0) return clip;
        break;
      case kInsertClipCancel:
        engine.StopPreview();
        return 0;
      case kInsertClipPreview:
        if (clip > 0) engine.StartPreview(clip);
        break;
      case kInsertClipGroupFilter:
        // Other notices from the filter must not relist, since that would throw away the clip the
        // user has selected.
        if (code == kListSelectionChanged) refill(filter.List().GetItemData(filter.List().GetSelection()));
        break;
      default:
        break;
    }
    dialog.Repaint();
  }
  return 0;
}
