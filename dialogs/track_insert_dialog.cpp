/*
 * Edits one mixer track's insert effects in a modal dialog built around the effect objects
 * themselves. The chosen insert number is shared state: the rebuild step, the refresh callback and
 * the command loop all use it to find the effect and its flag. A new insert or type rebuilds the
 * list of child widgets, while the refresh callback copies the mixer flag and effect levels into
 * the controls. The effects come from the slots and are just lent to the desktop, so the children
 * are detached before the dialog ends.
 */
#include "dialogs/track_insert_dialog.h"

#include <cstdio>
#include <span>

#include "effects/effect.h"
#include "effects/effect_panel.h"
#include "effects/effect_types.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/font.h"
#include "ui/modal_dialog.h"
#include "ui/scroll_bar.h"
#include "ui/shared_pictures.h"
#include "ui/static_text.h"

namespace {

constexpr ListColumn kWholeWidth{200, 0};
constexpr Colour kPanelBackdrop = 0x10A2;
constexpr const char* kInsertNames[MixerState::kInsertsPerTrack] = {"Insert 1", "Insert 2", "Insert 3"};

}  // namespace

int32_t TrackInsertDialog(Display* display, Window& window, int32_t track, EffectSlots& slots, MixerState& mixer) {
  // The track is later used as an array index, so a number out of range is refused before anything
  // opens. Users see it counted from one: track 0 is titled "Channel 01".
  if (track < 0 || track >= MixerState::kTracks) return 0;
  char title[48];
  snprintf(title, sizeof title, "Channel %02d: Insert Effects", track + 1);
  ModalDialog dialog;
  if (!display || !dialog.Open(display, window, CentredRect(*display, kInsertDialogWidth, kInsertDialogHeight), title))
    return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();

  UICombo insertChooser, typeChooser;
  insertChooser.SetCaption(kInsertChooser, nullptr, 0);
  insertChooser.SetFlags(insertChooser.Flags() | kFlagPostsCommands);
  insertChooser.InitCombo(area.left + 5, area.top + 22, 70, 3, 3, &FontSmall, &Pictures().arrowsVertical,
                          std::span(&kWholeWidth, 1));
  for (int32_t insert = 0; insert < MixerState::kInsertsPerTrack; ++insert)
    insertChooser.List().AddItem(kInsertNames[insert], insert, 0);
  typeChooser.SetCaption(kInsertTypeChooser, nullptr, 0);
  typeChooser.SetFlags(typeChooser.Flags() | kFlagPostsCommands);
  typeChooser.InitCombo(area.left + 80, area.top + 22, 110, 8, 12, &FontSmall, &Pictures().arrowsVertical,
                        std::span(&kWholeWidth, 1));
  // The effect type is stored as item data, so the selector's order is free: selections are found
  // by type and read back as a type, not as a row number.
  for (const EffectSelectorItem& item : kEffectSelectorList) typeChooser.List().AddItem(item.name, item.type, 0);
  UIButton onOff, done;
  PlaceDialogButton(desktop, onOff, kInsertSwitch, "On", area.left + 195, area.top + 22, 40, kButtonToggle);
  PlaceDialogButton(desktop, done, kInsertDone, "Done", area.right - 60, area.bottom - 24);
  const int32_t panelLeft = area.left, panelTop = area.top + kInsertPanelTop;
  // Panels are drawn for a dark page: a dark backdrop keeps their white captions readable here.
  UIStatic backdrop;
  backdrop.SetFill(kPanelBackdrop);
  // The backdrop is inset by 2 on the left and right: it starts at + 2 and is 4 narrower than the
  // panel.
  backdrop.SetBounds(panelLeft + 2, panelTop, EffectPanel::kWidth - 4, EffectPanel::kHeight - 10);
  UIScrollBar inputFader, mixFader;
  // The faders are 80 wide and sit side by side: 5 to 85 and 90 to 170 from the panel's left edge.
  PlaceHostFader(inputFader, kInsertInputFader, "#FFFFFFInput Level", panelLeft + 5, panelTop + 162, 80);
  PlaceHostFader(mixFader, kInsertMixFader, "#FFFFFFMix Level", panelLeft + 90, panelTop + 162, 80);
  // Added to the flags the faders already have; without it their moves would not reach the command
  // loop.
  for (UIScrollBar* fader : {&inputFader, &mixFader}) fader->SetFlags(fader->Flags() | kFlagPostsCommands);

  int32_t insert = 0;
  // Rebuilds the dialog for the chosen insert: its type, its flag, its panel and its faders.
  const auto show = [&] {
    // Starting from an empty desktop keeps the four common controls from being added twice and
    // takes away the panel of the insert shown before.
    desktop.RemoveChildren();
    for (TObject* control : std::initializer_list<TObject*>{&insertChooser, &typeChooser, &onOff, &done})
      desktop.AddChild(control);
    insertChooser.List().SetSelection(insert);
    typeChooser.List().SetSelection(typeChooser.List().FindItemByData(slots.TrackInsertType(track, insert)));
    Effect* effect = slots.TrackInsert(track, insert);
    // An insert without an effect shows just the two choosers, the switch and "Done".
    if (!effect) return;
    // Added before the effect so that the panel is painted over it.
    desktop.AddChild(&backdrop);
    desktop.AddChild(&inputFader);
    desktop.AddChild(&mixFader);
    effect->SetBounds(panelLeft, panelTop, EffectPanel::kWidth, EffectPanel::kHeight);
    effect->SetFlags(effect->Flags() | kFlagVisible);
    desktop.AddChild(effect);
  };
  // Automation may move the flag and the levels while the dialog is open.
  dialog.SetRefresh([&] {
    // A fader that holds the pen capture is skipped below; writing the effect's level into it
    // would pull the thumb away from the user's drag.
    const TObject* held = desktop.CaptureHolder();
    // `insert` is captured by reference, so the callback follows the chooser without being set
    // again.
    const bool on = mixer.insertOn[static_cast<size_t>(track)][static_cast<size_t>(insert)] != 0;
    on ? onOff.SetStyleBits(kButtonOn) : onOff.ClearStyleBits(kButtonOn);
    onOff.SetCaption(kInsertSwitch, on ? "On" : "Off", kCaptionInside);
    const Effect* effect = slots.TrackInsert(track, insert);
    if (!effect) return;
    if (held != &inputFader) inputFader.SetScrollValue(effect->InputLevel());
    if (held != &mixFader) mixFader.SetScrollValue(effect->Mix());
  });
  show();
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    const auto id = static_cast<uint16_t>(message.wparam & 0xFFFF);
    const auto code = static_cast<uint16_t>(message.wparam >> 16);
    switch (id) {
      case kInsertDone:
        desktop.RemoveChildren();
        return kInsertDone;
      case kInsertChooser:
        // The chooser can report other codes as well; anything but a changed selection is ignored.
        if (code != kListSelectionChanged) break;
        insert = insertChooser.List().GetSelection();
        show();
        break;
      case kInsertTypeChooser:
        if (code != kListSelectionChanged) break;
        slots.ReplaceEffect(TrackInsertSlot{track, insert},
                            typeChooser.List().GetItemData(typeChooser.List().GetSelection()));
        show();
        break;
      case kInsertSwitch:
        mixer.insertOn[static_cast<size_t>(track)][static_cast<size_t>(insert)] = onOff.TestStyle(kButtonOn) ? 1 : 0;
        break;
      case kInsertInputFader:
      case kInsertMixFader:
        // The slot may hold no effect, in which case the command is dropped. The dialog's own id
        // is passed on as the effect's control id, so the two fader ids must stay the ones that
        // ApplyControl expects.
        if (Effect* effect = slots.TrackInsert(track, insert))
          effect->ApplyControl(id, (id == kInsertInputFader ? inputFader : mixFader).GetScrollValue());
        break;
      default:
        break;
    }
    dialog.Repaint();
  }
  // Quitting needs the same detaching as "Done", since the effect lives on in its slot.
  desktop.RemoveChildren();
  return 0;
}
