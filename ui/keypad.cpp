/*
 * Builds the keypad from child buttons and turns their commands into posted characters and keys.
 * Shift and Alt are toggle buttons: their handler reads the button's state into shift_ or alt_ and
 * lays out the keypad again, which changes the captions and ids of the character keys.
 * LayoutKeypad must run before there are any keys to show, and again after a new key size.
 */
#include "ui/keypad.h"

#include <string_view>

#include "ui/desktop.h"

namespace {

// Three rows of ten keys for each layout: letters, then digits over blank keys for Alt.
constexpr std::string_view kLayout =
    "QWERTYUIOPASDFGHJKL:ZXCVBNM,.?"
    "1234567890                    ";

// These indices follow the character keys in keys_, so the first must equal kCharacterKeys.
enum SpecialKeyIndex { kShiftIndex = 30, kSpaceIndex, kAltIndex, kDelIndex };

}  // namespace

void UIKeypad::AddKey(UIButton& key, uint16_t id, const char* caption, uint32_t style, int32_t x, int32_t y,
                      int32_t width) {
  key.SetBounds(x, y, width, keyHeight_);
  key.SetFlags(kFlagVisible | kFlagHasCaption);
  key.SetCaption(id, caption, kCaptionInside);
  key.SetButtonStyle(style);
  key.SetFaceColour(faceColour_);
  AddChild(&key);
}

void UIKeypad::LayoutKeypad() {
  // The same button objects are added again below, so they must first leave the child list.
  RemoveChildren();
  const std::string_view layout = kLayout.substr(alt_ ? kCharacterKeys : 0, kCharacterKeys);
  const int32_t pitchX = keyWidth_ + gap_, pitchY = keyHeight_ + gap_;
  for (int i = 0; i < kCharacterKeys; ++i) {
    char c = layout[i];
    if (c >= 'A' && c <= 'Z' && !shift_) c = static_cast<char>(c - 'A' + 'a');
    // The character and its terminator are kept in the keypad, so the pointer given to the button
    // stays valid after this method returns.
    captions_[i] = {c, 0};
    const bool blank = c == ' ';
    // The id of a key is the character it posts. With the default sizes key 13 stands in column 3
    // of row 1, at (66, 24).
    AddKey(keys_[i], blank ? uint16_t{kKeypadBlank} : static_cast<uint16_t>(c),
           blank ? nullptr : captions_[i].data(), kButtonFramed, (i % 10) * pitchX, (i / 10) * pitchY,
           keyWidth_);
  }
  // A double key also covers the gap between two keys: 2 * 22 - 2 = 42 pixels by default.
  const int32_t y = 3 * pitchY, twoWide = 2 * pitchX - gap_;
  const uint32_t toggle = kButtonFramed | kButtonToggle;
  const uint32_t on = kButtonOn;
  AddKey(keys_[kShiftIndex], kKeypadShift, "Shift", toggle | (shift_ ? on : 0), 0, y, twoWide);
  AddKey(keys_[kSpaceIndex], ' ', "Space", kButtonFramed, 2 * pitchX, y, 4 * pitchX - gap_);
  AddKey(keys_[kAltIndex], kKeypadAlt, "Alt", toggle | (alt_ ? on : 0), 6 * pitchX, y, twoWide);
  AddKey(keys_[kDelIndex], kKeypadDel, "Del", kButtonFramed, 8 * pitchX, y, twoWide);
  SetBounds(Bounds().x, Bounds().y, 10 * pitchX, 4 * pitchY);
}

int32_t UIKeypad::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  const auto* sender = reinterpret_cast<const TObject*>(lparam);
  // The sender is looked into only for commands, as lparam means something else in other messages.
  if (event != kMsgCommand || !sender || sender->Parent() != this) return Broadcast(event, wparam, lparam);
  const auto id = static_cast<uint16_t>(wparam & 0xFFFF);
  switch (id) {
    case kKeypadShift:
      shift_ = keys_[kShiftIndex].TestStyle(kButtonOn);
      LayoutKeypad();
      break;
    case kKeypadAlt:
      alt_ = keys_[kAltIndex].TestStyle(kButtonOn);
      LayoutKeypad();
      break;
    case kKeypadDel:
      TDesktop::PostToWindow(kMsgKeyDown, kKeyBack, 0);
      break;
    default:
      TDesktop::PostToWindow(kMsgChar, id, 0);
      break;
  }
  return 1;
}
