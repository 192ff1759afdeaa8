#pragma once
// The row of eight transport buttons at (0, 44). A tap presses a button (a group member releases the other
// members of its group, a latching button toggles) and sends the parent a command with the bar's id and
// the button's id as lparam. The engine's state lights the button that stands for it.
#include <array>
#include <cstdint>

#include "ui/image_strip.h"
#include "ui/tobject.h"

class TransportBar : public TObject {
 public:
  enum ButtonId : uint16_t {
    kPlay = 1,
    kStop = 2,
    kGoToStart = 3,
    kGoToEnd = 4,
    kRewind = 5,
    kFastForward = 6,
    kPause = 7,
    kRecord = 8
  };
  enum ButtonFlag : uint8_t {
    kLatching = 1,
    kGroupMember = 2,
    kGroupBoundary = 4,
    kPressed = 8,
    kLit = 32,
    kDisabled = 64
  };
  static constexpr int32_t kButtons = 8;
  static constexpr int32_t kButtonWidth = 30;
  static constexpr int32_t kLeft = 0;
  static constexpr int32_t kTop = 44;

  TransportBar();

  void SetImage(const ImageStrip* strip) { strip_ = strip; }
  // Presses the button as a tap does and sends its command; nothing for a disabled button.
  void Press(uint16_t id);
  bool Pressed(uint16_t id) const { return (FlagsOf(id) & kPressed) != 0; }
  uint8_t FlagsOf(uint16_t id) const;
  void Release(uint16_t id) { Change(id, kPressed, false); }
  void ReleaseAll();
  // Lights the one button (0: none).
  void Light(uint16_t id);
  void SetDisabled(uint16_t id, bool disabled) { Change(id, kDisabled, disabled); }

  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  struct Button {
    uint16_t id;
    int32_t image;
    uint8_t flags;
  };
  int32_t IndexOf(uint16_t id) const;  // -1 for no such button
  Button* Find(uint16_t id);
  void Change(uint16_t id, uint8_t flag, bool on);
  int32_t ButtonAt(int32_t x) const;

  std::array<Button, kButtons> buttons_;
  const ImageStrip* strip_ = nullptr;
  int32_t tracking_ = -1;  // the button the pen went down on
};
