#pragma once
// Push buttons, toggles, radio buttons, auto-repeating buttons, image buttons and indicators. A click (and
// each auto-repeat step) is reported to the parent as a command with the button's id, notification code 0.
#include <cstdint>

#include "ui/image_strip.h"
#include "ui/palette.h"
#include "ui/tobject.h"

enum ButtonStyle : uint32_t {
  kButtonOn = 1,                 // drawn pressed: toggles, radio groups and indicators
  kButtonPenInside = 2,          // state: the pen is over the button while tracking
  kButtonTracking = 4,           // state: the pen went down here and is not lifted yet
  kButtonToggle = 8,             // each completed click flips kButtonOn
  kButtonGroupStart = 16,        // begins a new radio group
  kButtonRadio = 32,             // member of a radio group
  kButtonFramed = 64,            // drawn with a frame, 3D unless flat
  kButtonAutoRepeat = 128,       // while held, a command every 50 ms
  kButtonFlat = 256,             // with kButtonFramed: a flat outline
  kButtonNoRaisedOutline = 512,  // with kButtonFramed and kButtonFlat: nothing around it while raised
};

inline constexpr uint32_t kAutoRepeatTimer = 1000;
inline constexpr uint32_t kAutoRepeatPeriodMs = 50;

class UIButton : public TObject {
 public:
  UIButton() { type_ = kTypeButton; }

  void SetButtonStyle(uint32_t style) { style_ = style; }
  uint32_t ButtonStyle() const { return style_; }
  // True when every bit of the mask is set.
  bool TestStyle(uint32_t mask) const { return (style_ & mask) == mask; }
  void SetStyleBits(uint32_t mask) { style_ |= mask; }
  void ClearStyleBits(uint32_t mask) { style_ &= ~mask; }

  // The face: row 0 of the strip shows the pressed or "on" face, row 1 the normal one.
  void SetButtonImage(const ImageStrip* strip, int32_t column) {
    image_ = strip;
    imageColumn_ = column;
  }
  void SetFaceColour(Colour colour) { faceColour_ = colour; }
  void SetBorderColour(Colour colour) { borderColour_ = colour; }

  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  bool LooksPressed() const;
  void Paint(Surface& surface);
  void Notify() { NotifyParent(kMsgCommand, Id(), reinterpret_cast<intptr_t>(this)); }

  uint32_t style_ = 0;
  int32_t imageColumn_ = 0;
  Colour faceColour_ = kButtonFace;
  Colour borderColour_ = 0;
  const ImageStrip* image_ = nullptr;
};

// Checks the radio button with that id in the button's group and unchecks the others of the group. A group
// is a run of sibling buttons begun by one with kButtonGroupStart (or by the first of the run), ending
// before the next group start or before a sibling that is not a button; the walk also stops at the first
// button that is not a radio button.
void SelectRadio(UIButton& button, uint16_t id);
