/*
 * Shows a modal window for trying out the effect in a session's preview slot and tells the caller
 * whether the user chose to apply it. The effect's own panel joins the dialog's desktop along with
 * the faders and buttons, and a loop turns each posted command into a call on the session or the
 * effect, so changes act at once. The function applies nothing itself: on true the work and the
 * end of the preview are left to the caller. Each path that returns false cancels the session
 * first.
 */
#include "dialogs/apply_effect_dialog.h"

#include <cstring>
#include <string>

#include "effects/effect.h"
#include "effects/effect_panel.h"
#include "ui/button.h"
#include "ui/modal_dialog.h"
#include "ui/scroll_bar.h"
#include "ui/shared_pictures.h"
#include "ui/static_text.h"

namespace {

constexpr Colour kPanelBackdrop = 0x10A2;  // the panel's white captions need a dark ground
constexpr size_t kColourPrefix = 7;        // "#RRGGBB" before a title's text

// A host fader that posts its changes for the dialog's loop.
void PlaceFader(TDesktop& desktop, UIScrollBar& fader, uint16_t id, const char* caption, int32_t x, int32_t y,
                int32_t value) {
  PlaceHostFader(fader, id, caption, x, y, 105);
  // Added to the flags PlaceHostFader left, since the loop below hears of a move only through a
  // posted command.
  fader.SetFlags(fader.Flags() | kFlagPostsCommands);
  fader.SetScrollValue(value);
  desktop.AddChild(&fader);
}

}  // namespace

bool RunApplyEffectDialog(Display* display, Window& window, ApplyEffectSession& session) {
  Effect* effect = session.PreviewEffect();
  if (!effect || !display) {
    session.Cancel();
    return false;
  }
  const char* title = effect->Title();
  // "#FFFFFFEcho" becomes "Echo". A title of 7 characters or fewer is kept whole, so a bare colour
  // prefix does not end up as an empty caption.
  const std::string name = title[0] == '#' && std::strlen(title) > kColourPrefix ? title + kColourPrefix : title;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kApplyDialogWidth, kApplyDialogHeight), name.c_str())) {
    session.Cancel();
    return false;
  }
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();
  UIStatic backdrop;
  backdrop.SetFill(kPanelBackdrop);
  backdrop.SetBounds(area.left + 2, area.top + 24, kApplyDialogWidth - 4, 168);
  desktop.AddChild(&backdrop);
  UIScrollBar inputFader, mixFader;
  PlaceFader(desktop, inputFader, kApplyInputFader, "#FFFFFFInput Level", area.left + 10, area.top + 165,
             effect->InputLevel());
  PlaceFader(desktop, mixFader, kApplyMixFader, "#FFFFFFMix Level", area.left + 125, area.top + 165, effect->Mix());
  effect->SetBounds(area.left, area.top - 3, EffectPanel::kWidth, EffectPanel::kHeight);
  effect->SetFlags(effect->Flags() | kFlagVisible);
  desktop.AddChild(effect);
  UIButton bypass, preview, apply, cancel;
  const int32_t row = area.bottom - 30;
  PlaceDialogButton(desktop, bypass, kApplyBypass, "Bypass", area.right - 228, row, 50, kButtonToggle);
  PlaceDialogButton(desktop, preview, kApplyPreview, "Preview", area.right - 172, row);
  PlaceDialogButton(desktop, apply, kApplyApply, "Apply", area.right - 116, row);
  PlaceDialogButton(desktop, cancel, kApplyCancel, "Cancel", area.right - 60, row);

  bool applied = false;
  dialog.Repaint();
  WindowMessage message;
  bool open = true;
  // When NextCommand returns false the loop ends with `applied` still false, so quitting takes the
  // same way out as "Cancel".
  while (open && dialog.NextCommand(message)) {
    switch (static_cast<uint16_t>(message.wparam & 0xFFFF)) {
      case kApplyPreview:
        session.Preview();
        break;
      case kApplyBypass:
        session.SetBypass(bypass.TestStyle(kButtonOn));
        break;
      case kApplyApply:
        applied = true;
        open = false;
        break;
      case kApplyCancel:
        open = false;
        break;
      case kApplyInputFader:
        effect->ApplyControl(kApplyInputFader, inputFader.GetScrollValue());
        break;
      case kApplyMixFader:
        effect->ApplyControl(kApplyMixFader, mixFader.GetScrollValue());
        break;
      default:
        break;
    }
  }
  // The desktop was given pointers to widgets local to this function and to the session's effect;
  // they are detached here, before the locals are destroyed.
  desktop.RemoveChildren();
  // "Apply" stops the preview as it applies; every other way out stops it here.
  if (!applied) session.Cancel();
  return applied;
}
