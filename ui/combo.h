#pragma once
// A one-line box showing the chosen item of a drop-down list that opens below it. While open it holds the
// pen, is the desktop's overlay (the list is painted over everything) and gives its list the keyboard focus.
// When it closes after the choice changed, it sends the parent code 1 (kListSelectionChanged) with the combo
// as lparam.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/font.h"
#include "ui/image_strip.h"
#include "ui/list_box.h"
#include "ui/palette.h"
#include "ui/tobject.h"

class UICombo : public TObject {
 public:
  UICombo();
  // An open combo closes first, without notifying.
  ~UICombo();

  // Places the box (as high as the font + 4) and sets up its drop-down list (id 1): columns, rows shown when
  // open, capacity, font, cached drawing, hidden; the arrow strip goes to the list's scroll bar.
  void InitCombo(int32_t x, int32_t y, int32_t width, int32_t rows, int32_t capacity, Font* font,
                 const ImageStrip* arrows, std::span<const ListColumn> columns);
  // The list's text, background and frame colours; the face of the arrow button and of the list's scroll
  // thumb (three quarters as bright while dragged).
  void SetComboColours(Colour listText, Colour listBackground, Colour frame, Colour face);
  // A text shown in the box instead of the chosen item; null shows the item again.
  void SetComboText(const char* text);
  // Opening needs at least one item.
  void OpenCombo(bool open);
  bool IsOpen() const { return open_; }

  // Items are added, chosen and read through the list.
  UIListBox& List() { return list_; }
  const UIListBox& List() const { return list_; }

  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  int32_t BoxHeight() const { return (font_ ? font_->height : 0) + 4; }
  void Paint(Surface& surface);

  bool open_ = false;
  bool changed_ = false;
  UIListBox list_;
  int32_t rows_ = 0;
  Colour faceColour_ = kButtonFace;
  std::optional<std::string> fixedText_;
  Font* font_ = nullptr;
  const ImageStrip* arrows_ = nullptr;
};
