/*
 * Runs a modal list over the document's marker table and acts on the table directly, so deletions
 * take effect at once and "Done" has nothing to save. The list is filled once at the start, and
 * from then on each deletion is made in both places to keep row and table index equal. "Go To"
 * moves the song and closes the dialog, while "Preview" plays from the marker and leaves it open.
 */
#include "dialogs/markers_dialog.h"

#include <algorithm>
#include <array>

#include "project/marker_table.h"
#include "ui/button.h"
#include "ui/list_box.h"
#include "ui/modal_dialog.h"
#include "ui/msg_box.h"
#include "ui/shared_pictures.h"

namespace {

constexpr int32_t kListRows = 9;
constexpr int32_t kListCapacity = 1000;

constexpr DialogButtonPlace kSideButtons[] = {
    {kMarkersDelete, "Delete", 35}, {kMarkersDeleteAll, "Delete All", 60}, {kMarkersGoTo, "Go To", 115},
    {kMarkersPreview, "Preview", 140}};

// Plays from the tick, as the transport's Play would from there.
void PlayFrom(AudioEngine& engine, int32_t tick) {
  engine.Locate(tick);
  // A paused song is dealt with first and the playing state tested afterwards, so Play is left out
  // when the Pause call has already set the song going.
  if (engine.GetState() == AudioEngine::kPaused) engine.Pause();
  if (!engine.Doc().song.Playing()) engine.Play(tick);
}

}  // namespace

int32_t MarkersDialog(Display* display, Window& window, AudioEngine& engine) {
  if (!display) return 0;
  ModalDialog dialog;
  const int32_t width = std::min(display->Width() - 10, kMarkersMaxWidth);
  if (!dialog.Open(display, window, CentredRect(*display, width, kMarkersHeight), "Markers")) return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();
  MarkerTable& markers = engine.Doc().markers;

  UIButton done;
  PlaceDialogButton(desktop, done, kMarkersDone, "Done", area.right - 60, area.bottom - 33);
  std::array<UIButton, std::size(kSideButtons)> side;
  PlaceButtonColumn(desktop, side, kSideButtons, area.right - 60, area.top);
  UIListBox list;
  list.SetCaption(kMarkersList, nullptr, 0);
  list.SetFlags(kFlagVisible | kFlagFocusable);
  list.SetListFont(&FontMedium);
  list.SetListCapacity(kListCapacity);
  list.SetCheckImage(&Pictures().checkBoxes, 1);
  list.SetArrowStrip(&Pictures().arrowsVertical);
  // The list starts 10 from the left and is 80 narrower than the dialog, so it ends 70 short of
  // the right edge. The buttons start at 60, which leaves a gap of 10.
  list.SetBounds(area.left + 10, area.top + 35, width - 80, list.HeightForRows(kListRows));
  // The list index is the marker's index in the table.
  const bool timeMode = engine.Doc().song.TimeMode();
  // The time mode is read once, before the loop, so the rows share one format for as long as the
  // dialog is open.
  for (int32_t i = 0; i < markers.Count(); ++i) list.AddItem(MarkerText(markers.Marker(i), timeMode), 0, 0);
  list.SetSelection(-1);
  list.LayoutList();
  desktop.AddChild(&list);
  desktop.FocusWidget(&list);

  // True for "Yes" alone; another answer, quitting included, leaves the markers untouched.
  const auto ask = [&](const char* title, const char* text) {
    return MessageBox(*display, window, title, text, kMsgBoxQuestion) == kMsgBoxYes;
  };
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    // Taken once per command and negative when no row is selected, which the cases that use it
    // have to rule out before touching the table.
    const int32_t index = list.GetSelection();
    switch (message.wparam & 0xFFFF) {
      case kMarkersDone:
        return 1;
      case kMarkersDelete:
        // The index is tested first, so without a selection the question does not appear.
        if (index < 0 || !ask("Delete Marker", "Are you sure you want to delete this marker?")) break;
        // Row and marker go together under the same index. Removing just one would make the rows
        // after it stand for the wrong markers.
        list.RemoveItem(index);
        markers.Delete(index);
        break;
      case kMarkersDeleteAll:
        if (!ask("Delete All Markers", "Are you sure you want to delete ALL markers?")) break;
        list.ClearItems();
        list.LayoutList();
        markers.DeleteAll();
        break;
      case kMarkersGoTo:
        if (index < 0) break;
        engine.Locate(markers.Marker(index));
        // The same result as "Done", so the caller learns of the jump from the song's position and
        // not from the return value.
        return 1;
      case kMarkersPreview:
        // No case in this loop stops the playback again, "Done" included.
        if (index >= 0) PlayFrom(engine, markers.Marker(index));
        break;
      default:
        break;
    }
    dialog.Repaint();
  }
  return 0;
}
