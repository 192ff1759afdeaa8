#pragma once
// The aux sends dialog of a track and the aux returns dialog of the master: three knobs 75 pixels apart, each
// with its on/off button above it and the name of its bus's effect below, and "Done". Every change is
// written at once; the dialog's 30 ms repaint first reads the values back, so controller automation moves
// the knobs and buttons while the dialog is open.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/shared_word.h"
#include "platform/display.h"
#include "platform/window_system.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/knob.h"
#include "ui/static_text.h"

struct AuxLevels {
  static constexpr int32_t kBuses = 3;
  std::array<SharedWord*, kBuses> level;     // 0..64
  std::array<SharedWord*, kBuses> on;        // 0 or 1
  std::array<std::string, kBuses> captions;  // with their colour markup
};

enum AuxLevelsControl : uint16_t { kAuxDone = 1, kAuxFirstKnob = 100, kAuxFirstSwitch = 200 };
inline constexpr int32_t kAuxDialogWidth = 240;
inline constexpr int32_t kAuxDialogHeight = 150;
inline constexpr int32_t kAuxKnobSpacing = 75;

// The dialog's knobs, buttons and heading, bound to the levels.
class AuxLevelsControls {
 public:
  AuxLevelsControls(const AuxLevels& levels, const char* heading);
  // Places the controls in the dialog's area of the desktop.
  void Place(TDesktop& desktop, const Rect& area);
  // Reads the values; the control the pen holds keeps what the pen says.
  void Refresh(const TObject* held);
  // A control's command: its value is written at once. False for ids that are not the controls'.
  bool Command(uint16_t id, intptr_t lparam);

  const UIKnob& Knob(int32_t bus) const { return knobs_[static_cast<size_t>(bus)]; }
  const UIButton& Switch(int32_t bus) const { return switches_[static_cast<size_t>(bus)]; }

 private:
  const AuxLevels& levels_;
  UIStatic heading_;
  UIStatic backdrop_;
  std::array<UIKnob, AuxLevels::kBuses> knobs_;
  std::array<UIButton, AuxLevels::kBuses> switches_;
};

// Runs the dialog until "Done": kAuxDone, or 0 when the program is quitting or there is no display.
int32_t AuxLevelsDialog(Display* display, Window& window, const char* title, const char* heading,
                        const AuxLevels& levels);
