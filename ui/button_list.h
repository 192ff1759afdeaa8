#pragma once
// A light set of rectangular text buttons drawn straight onto the screen, with a modal loop of its own; the
// message and choice boxes are made of them.
#include <array>
#include <cstdint>

#include "platform/display.h"
#include "platform/window_system.h"
#include "ui/font.h"
#include "ui/palette.h"

// Entry flags.
enum ButtonListFlag : uint16_t {
  kEntryHidden = 1,
  kEntryDisabled = 2,
  kEntryNotDrawn = 4,
  kEntryFlat = 8,  // flat frame with a white shadow line outside
  kEntryNoBackground = 16,
  kEntrySelected = 32,  // has the keyboard selection
  kEntryPressed = 64,   // drawn sunken and darkened
  kEntryNotSelectable = 128,
  kEntryRedFrame = 0x200,
};

// List flags.
enum ButtonListOption : uint32_t {
  kListNoWrap = 1,  // moving the selection past an end gives kListScrollUp or kListScrollDown instead
  kListNoKeys = 2,
};

// Ids of the scroll arrow entries, and what the loop returns for them.
inline constexpr int32_t kListScrollUp = -1;
inline constexpr int32_t kListScrollDown = -2;
// What the modal loops return when the program is quitting.
inline constexpr int32_t kPopupQuitting = -3;

// The seven colours of an entry.
enum ButtonListStyle {
  kStyleText = 1,
  kStyleBackground = 2,
  kStyleFrame = 3,
  kStyleDisabledText = 4,
  kStyleSelectedFrame = 5,
  kStyleSelectedText = 6,
  kStyleSelectedBackground = 7,
};

class ButtonList {
 public:
  static constexpr int kMaxEntries = 64;

  struct Entry {
    int32_t left, top, right, bottom;  // drawn frame, edges included
    uint16_t flags;
    int32_t id;
    Font* font;  // null: the built-in 8 x 16 font
    std::array<Colour, 7> styles;
    const char* text;  // not owned
  };

  explicit ButtonList(Font* font = nullptr, uint32_t flags = 0) : flags_(flags), font_(font) {}

  // An entry with the list's font and default styles; false when the list is full.
  bool AddButton(int32_t id, const char* text, int32_t x, int32_t y, int32_t width, int32_t height,
                 uint16_t flags);
  // Id 0 sets a default for entries added later; otherwise that entry's colour.
  void SetButtonListStyle(int32_t id, int style, Colour colour);
  void EnableButton(int32_t id, bool enabled);

  // Null when no entry has that id.
  Entry* Find(int32_t id);
  int Count() const { return count_; }
  Entry& At(int index) { return entries_[index]; }

  // Draws every entry that is neither hidden nor flagged not to be drawn.
  void Draw(Surface& surface) const;

  // Shows the list over a capture of the screen until an entry is activated (pen lifted on the entry it
  // went down on, or Enter released on the selected entry): its id. kListScrollUp or kListScrollDown when
  // a scroll is asked for, kPopupQuitting on the quit message (which is posted again for the program's own
  // loop). Messages the list does not use go to the window procedure.
  int32_t Run(Display& display, Window& window);

 private:
  int32_t HandleInput(const WindowMessage& message);
  int EntryAt(int32_t x, int32_t y) const;
  int SelectedIndex() const;
  void Select(int index);
  int32_t MoveSelection(int direction);
  void DrawEntry(Surface& surface, const Entry& entry) const;

  int count_ = 0;
  int pressed_ = 0;  // 1-based index of the entry under a pen or Enter press
  uint32_t flags_;
  Font* font_;
  std::array<Colour, 7> defaults_ = {0, kButtonFace, 0, 0xA514, kMarkedFrame, 0x4000, kButtonFace};
  std::array<Entry, kMaxEntries> entries_ = {};
};
