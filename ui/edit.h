#pragma once
// A one-line edit box: a caret, selection by dragging, deletion, and insertion of the characters of an
// allowed set, from the on-screen keypad or a keyboard alike. It sends no notifications: its owner reads
// Text() when the dialog ends.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/font.h"
#include "ui/palette.h"
#include "ui/tobject.h"

inline constexpr int32_t kEditDefaultMaxLength = 81;
inline constexpr std::string_view kEditDefaultAllowedChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890 ?,.:;";

struct EditColours {
  Colour text = 0;  // also the caret
  Colour frame = 0;
  Colour selectedText = kSelectedText;
  Colour selection = kSelection;
  Colour background = kListBackground;
};

class UIEdit : public TObject {
 public:
  UIEdit();

  // Without a font nothing is drawn.
  void SetEditFont(Font* font) { font_ = font; }
  // The text is cut to the maximum length (never inside a character); the caret goes to its end and the
  // selection is dropped.
  void SetEditText(std::string_view text);
  // Selects from anchor to end, each limited to the text; an end of -1 means the end of the text. The caret
  // goes to the end.
  void SetEditSelection(int32_t anchor, int32_t end);
  // The longest text accepted, in bytes; a longer current text is cut.
  void SetMaxLength(int32_t length);
  // Characters the keypad and the keyboard may insert (UTF-8).
  void SetAllowedChars(std::string_view allowed) { allowed_ = allowed; }
  // No editing, no caret, no selection.
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  void SetEditColours(const EditColours& colours) { colours_ = colours; }

  const std::string& Text() const { return text_; }
  int32_t MaxLength() const { return maxLength_; }
  // Byte indexes into the text.
  int32_t Cursor() const { return cursor_; }
  int32_t SelectionAnchor() const { return anchor_; }
  int32_t SelectionEnd() const { return end_; }

  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  bool HasSelection() const { return anchor_ != end_; }
  void DeleteSelection();
  void PressKey(uint32_t key);
  void Type(char16_t character);
  void PenDown(int32_t x);
  void Drag(int32_t x);
  void Paint(Surface& surface);

  bool readOnly_ = false;
  int32_t maxLength_ = kEditDefaultMaxLength;
  Font* font_ = nullptr;
  EditColours colours_;
  std::string allowed_{kEditDefaultAllowedChars};
  bool penDown_ = false;
  int32_t cursor_ = 0;
  int32_t anchor_ = 0;
  int32_t end_ = 0;
  std::string text_;
};
