/*
 * Builds and runs a small modal dialog that edits three bus levels and their switches through
 * pointers to shared words. The dialog function opens the window, places the controls and waits
 * for commands; a knob or button command writes its word straight away. In the other direction a
 * refresh callback loads the words into the controls, skipping the one that has the pen. The words
 * are the state both directions share, so there is nothing to apply or undo on closing.
 */
#include "dialogs/aux_levels_dialog.h"

#include "ui/font.h"
#include "ui/modal_dialog.h"
#include "ui/shared_pictures.h"

namespace {
constexpr int32_t kKnobTop = 62;
constexpr int32_t kSwitchTop = 40;
constexpr int32_t kSwitchWidth = 36;
constexpr Colour kBackdrop = 0x10A2;  // the knobs' white captions need a dark ground
}  // namespace

// The levels are kept by reference, so the caller's structure must outlive the controls.
AuxLevelsControls::AuxLevelsControls(const AuxLevels& levels, const char* heading) : levels_(levels) {
  backdrop_.SetFill(kBackdrop);
  heading_.SetCaption(0, heading, kCaptionInside);
  heading_.SetFlags(kFlagVisible | kFlagHasCaption);
  const SharedPictures& pictures = Pictures();
  const int32_t width = pictures.Knob39Width();
  for (int32_t bus = 0; bus < AuxLevels::kBuses; ++bus) {
    UIKnob& knob = knobs_[static_cast<size_t>(bus)];
    knob.SetKnobStrips(pictures.knob39.get(), pictures.knob39Mask.get());
    knob.SetKnobRange(0, 64);
    knob.SetKnobRadius(width / 2);
    knob.SetCaption(static_cast<uint16_t>(kAuxFirstKnob + bus), levels.captions[static_cast<size_t>(bus)].c_str(),
                    kCaptionBelow | kCaptionInside);
    knob.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
    UIButton& button = switches_[static_cast<size_t>(bus)];
    button.SetCaption(static_cast<uint16_t>(kAuxFirstSwitch + bus), "On", kCaptionInside);
    button.SetButtonStyle(kButtonFramed | kButtonToggle);
    button.SetFaceColour(kDialogLight);
    button.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  }
  Refresh(nullptr);
}

void AuxLevelsControls::Place(TDesktop& desktop, const Rect& area) {
  heading_.SetBounds(area.left + 10, area.top + 24, 100, 14);
  desktop.AddChild(&heading_);
  backdrop_.SetBounds(area.left + 4, area.top + kKnobTop - 4, kAuxDialogWidth - 8, 56);
  desktop.AddChild(&backdrop_);
  for (int32_t bus = 0; bus < AuxLevels::kBuses; ++bus) {
    // The middle bus sits on the dialog's centre line: with width 240 and spacing 75 the centres
    // are 45, 120 and 195 from the left edge.
    const int32_t centre = area.left + kAuxDialogWidth / 2 + (bus - 1) * kAuxKnobSpacing;
    UIKnob& knob = knobs_[static_cast<size_t>(bus)];
    const int32_t width = Pictures().Knob39Width();
    knob.SetBounds(centre - width / 2, area.top + kKnobTop, width, width + 10);
    desktop.AddChild(&knob);
    UIButton& button = switches_[static_cast<size_t>(bus)];
    button.SetBounds(centre - kSwitchWidth / 2, area.top + kSwitchTop, kSwitchWidth, 16);
    desktop.AddChild(&button);
  }
}

void AuxLevelsControls::Refresh(const TObject* held) {
  for (int32_t bus = 0; bus < AuxLevels::kBuses; ++bus) {
    const auto index = static_cast<size_t>(bus);
    // A knob being turned is left alone; loading the stored level would pull it back under the
    // pen.
    if (&knobs_[index] != held) knobs_[index].SetKnobValue(*levels_.level[index]);
    UIButton& button = switches_[index];
    if (&button == held) continue;
    const bool on = *levels_.on[index] != 0;
    on ? button.SetStyleBits(kButtonOn) : button.ClearStyleBits(kButtonOn);
    // SetCaption takes the id along with the text, so the button's own id is passed again to keep
    // its commands recognisable.
    button.SetCaption(button.Id(), on ? "On" : "Off", kCaptionInside);
  }
}

bool AuxLevelsControls::Command(uint16_t id, intptr_t lparam) {
  if (id >= kAuxFirstKnob && id < kAuxFirstKnob + AuxLevels::kBuses) {
    *levels_.level[static_cast<size_t>(id - kAuxFirstKnob)] = static_cast<int32_t>(lparam);
    return true;
  }
  // The ids count up from the first switch, so 201 is bus 1. The new state is read from the
  // button's style, not from lparam.
  if (id >= kAuxFirstSwitch && id < kAuxFirstSwitch + AuxLevels::kBuses) {
    const auto index = static_cast<size_t>(id - kAuxFirstSwitch);
    *levels_.on[index] = switches_[index].TestStyle(kButtonOn) ? 1 : 0;
    return true;
  }
  return false;
}

int32_t AuxLevelsDialog(Display* display, Window& window, const char* title, const char* heading,
                        const AuxLevels& levels) {
  ModalDialog dialog;
  // The null check has to come first because the arguments of Open dereference the display.
  if (!display || !dialog.Open(display, window, CentredRect(*display, kAuxDialogWidth, kAuxDialogHeight), title))
    return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();
  AuxLevelsControls controls(levels, heading);
  controls.Place(desktop, area);
  UIButton done;
  PlaceDialogButton(desktop, done, kAuxDone, "Done", area.right - 60, area.bottom - 28);

  // The holder is asked for anew at each refresh, since the pen can take or leave a control
  // between two of them.
  dialog.SetRefresh([&] { controls.Refresh(desktop.CaptureHolder()); });
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    const auto id = static_cast<uint16_t>(message.wparam & 0xFFFF);
    if (id == kAuxDone) return kAuxDone;
    controls.Command(id, message.lparam);
  }
  return 0;
}
