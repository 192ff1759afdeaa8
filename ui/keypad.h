#pragma once
// The on-screen keypad: three rows of ten character keys (letters, or digits with Alt) over Shift, Space, Alt
// and Del. Its keys post character and key-down events to the window, from where the desktop routes them to
// the focused edit box, as a keyboard's would be.
#include <array>
#include <cstdint>

#include "ui/button.h"
#include "ui/font.h"
#include "ui/tobject.h"

// Ids of the keys that post no character of their own.
enum KeypadKey : uint16_t {
  kKeypadBlank = 0,  // posts character 0, which no edit box accepts
  kKeypadShift = 1,
  kKeypadAlt = 2,
  kKeypadDel = 8,  // posts the backspace key
};

class UIKeypad : public TObject {
 public:
  UIKeypad() = default;

  void SetKeySize(int32_t width, int32_t height) {
    keyWidth_ = width;
    keyHeight_ = height;
  }
  // Kept with the keypad; the captions are drawn in the desktop's caption font.
  void SetKeypadFont(Font* font) { font_ = font; }
  Font* KeypadFont() const { return font_; }
  // Rebuilds every key for the Shift and Alt states; the keypad becomes 10 keys wide and 4 high.
  void LayoutKeypad();

  bool ShiftOn() const { return shift_; }
  bool AltOn() const { return alt_; }

  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  static constexpr int kCharacterKeys = 30;

  void AddKey(UIButton& key, uint16_t id, const char* caption, uint32_t style, int32_t x, int32_t y,
              int32_t width);

  std::array<UIButton, kCharacterKeys + 4> keys_;
  std::array<std::array<char, 2>, kCharacterKeys> captions_ = {};
  bool shift_ = false;
  bool alt_ = false;
  Font* font_ = nullptr;
  Colour faceColour_ = 0xC61F;
  int32_t keyHeight_ = 22;
  int32_t keyWidth_ = 20;
  int32_t gap_ = 2;
};
