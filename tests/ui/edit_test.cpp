#include "ui/edit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/ui_harness.h"
#include "ui/text_layout.h"

namespace {

class EditTest : public HeadlessScreen {
 protected:
  static constexpr int32_t kLeft = 20, kTop = 40;

  void SetUp() override {
    HeadlessScreen::SetUp();
    ASSERT_TRUE(desktop.Attach(&display, window));
    edit.SetBounds(kLeft, kTop, 200, 20);
    edit.SetEditFont(&FontSmall);
    desktop.AddChild(&edit);
    desktop.FocusWidget(&edit);
  }
  // Characters as a keyboard or the keypad posts them, routed to the focused edit box.
  void Type(std::u16string_view text) {
    for (const char16_t c : text) window.Post(kMsgChar, c);
    RouteQueued();
  }
  void Press(uint32_t key, int times = 1) {
    for (int i = 0; i < times; ++i) window.Post(kMsgKeyDown, key);
    RouteQueued();
  }
  void Paint() {
    FillSurface(Screen(), 0x1111);
    desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(&Screen()), 0);
  }
  int32_t Width(std::string_view text) { return TextWidth(FontSmall, text, false); }

  UIEdit edit;
};

TEST_F(EditTest, OnlyAllowedCharactersAreInsertedUpToTheMaximumLength) {
  EXPECT_TRUE(edit.Flags() & kFlagFocusable);
  Type(u"ab-_c");  // "-" and "_" are not in the default set
  EXPECT_EQ(edit.Text(), "abc");
  edit.SetEditSelection(0, -1);
  Type(std::u16string(1, u'\0'));  // a blank keypad key: not even the selection goes
  EXPECT_EQ(edit.Text(), "abc");
  EXPECT_EQ(edit.SelectionEnd(), 3);
  edit.SetEditText("abc");

  edit.SetMaxLength(5);
  Type(u"defg");
  EXPECT_EQ(edit.Text(), "abcde");
  Press(kKeyBack);  // a full text still takes deletions
  EXPECT_EQ(edit.Text(), "abcd");

  edit.SetAllowedChars("xyz\xC3\xA9");  // a set may hold characters beyond ASCII
  Type(u"ax\u00E9");
  EXPECT_EQ(edit.Text(), "abcdx");  // "é" needs two more bytes than the one left
  Press(kKeyBack, 2);
  Type(u"\u00E9");
  EXPECT_EQ(edit.Text(), "abc\xC3\xA9");
  Press(kKeyLeft);
  EXPECT_EQ(edit.Cursor(), 3);  // over the whole character
  Press(kKeyDelete);
  EXPECT_EQ(edit.Text(), "abc");
}

TEST_F(EditTest, KeysEditAroundTheCaretOrTheSelection) {
  struct Case {
    int32_t anchor, end;  // the selection made before the key; equal for none
    int lefts;            // then the caret moved left from the end (dropping the selection)
    uint32_t key;
    char16_t character;  // typed instead of the key when not 0
    const char* text;
    int32_t cursor;
  } cases[] = {
      {1, 4, 0, 0, u'X', "aXef", 2},        // typing replaces the selection
      {4, 1, 0, kKeyBack, 0, "aef", 1},     // either direction
      {2, 5, 0, kKeyDelete, 0, "abf", 2},   //
      {0, 0, 6, kKeyBack, 0, "abcdef", 0},  // nothing before the caret
      {0, 0, 0, kKeyDelete, 0, "abcdef", 6},
      {0, 0, 3, kKeyBack, 0, "abdef", 2},
      {0, 0, 3, kKeyDelete, 0, "abcef", 3},
      {0, 0, 2, u'Z', 0, "abcdef", 4},  // the key code 'Z' is no character
      {0, 0, 9, kKeyRight, 0, "abcdef", 1},
  };
  for (const Case& c : cases) {
    edit.SetEditText("abcdef");
    if (c.anchor != c.end) edit.SetEditSelection(c.anchor, c.end);
    Press(kKeyLeft, c.lefts);
    if (c.character) {
      Type(std::u16string(1, c.character));
    } else {
      Press(c.key);
    }
    EXPECT_EQ(edit.Text(), c.text) << c.anchor << c.end << c.lefts << c.key;
    EXPECT_EQ(edit.Cursor(), c.cursor) << c.anchor << c.end << c.lefts << c.key;
    EXPECT_EQ(edit.SelectionAnchor(), edit.SelectionEnd());
  }
}

TEST_F(EditTest, TextsAreBoundedByTheMaximumLength) {
  edit.SetEditText(std::string(300, 'n'));  // a long imported label
  EXPECT_EQ(edit.Text().size(), size_t{kEditDefaultMaxLength});
  EXPECT_EQ(edit.Cursor(), kEditDefaultMaxLength);
  edit.SetMaxLength(4);
  EXPECT_EQ(edit.Text(), "nnnn");
  edit.SetEditText("ab\xC3\xA9z");  // never cut inside a character
  EXPECT_EQ(edit.Text(), "ab\xC3\xA9");
  edit.SetEditText("abc\xC3\xA9");
  EXPECT_EQ(edit.Text(), "abc");

  edit.SetEditSelection(0, -1);
  EXPECT_EQ(edit.SelectionEnd(), 3);
  edit.SetEditSelection(0, 99);
  EXPECT_EQ(edit.SelectionEnd(), 3);
}

TEST_F(EditTest, DraggingSelectsFromTheWordUnderThePen) {
  edit.SetEditText("hello world");
  // Down inside "world": the caret goes to the start of the word.
  SendPen(kMsgPenDown, kLeft + Width("hello wo"), kTop + 5);
  EXPECT_EQ(desktop.CaptureHolder(), &edit);
  EXPECT_EQ(edit.Cursor(), 6);
  SendPen(kMsgPenMove, kLeft + 2, kTop + 5);
  EXPECT_EQ(edit.SelectionAnchor(), 6);
  EXPECT_EQ(edit.SelectionEnd(), 1);
  SendPen(kMsgPenMove, 2, 200);  // off the box to the left: the capture keeps the drag, from the start
  EXPECT_EQ(edit.SelectionEnd(), 0);
  SendPen(kMsgPenMove, kLeft + Width("hel") + 1, 200);
  EXPECT_EQ(edit.SelectionEnd(), 4);
  SendPen(kMsgPenUp, 0, 0);
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);
  Type(u"X");
  EXPECT_EQ(edit.Text(), "hellXworld");

  SendPen(kMsgPenMove, kLeft + 2, kTop + 5);  // no longer dragging
  EXPECT_EQ(edit.SelectionEnd(), 0);

  edit.SetReadOnly(true);
  SendPen(kMsgPenDown, kLeft + 5, kTop + 5);
  EXPECT_EQ(desktop.CaptureHolder(), nullptr);
  Type(u"abc");
  Press(kKeyBack);
  EXPECT_EQ(edit.Text(), "hellXworld");
}

TEST_F(EditTest, PaintShowsTheSelectionAndABlinkingCaretOnlyWhileFocused) {
  EditColours colours;
  colours.frame = 0x8418;
  edit.SetEditColours(colours);
  edit.SetEditText("ab");
  Paint();
  EXPECT_EQ(edit.Bounds().height, FontSmall.height + 4);
  EXPECT_EQ(At(kLeft, kTop), 0x8418);
  EXPECT_EQ(At(kLeft + 100, kTop + 5), 0xFFFF);

  const int32_t caretX = kLeft + 2 + Width("ab");
  const auto caretPaints = [&] {
    int shown = 0;
    for (int i = 0; i < 31; ++i) {
      Paint();
      shown += At(caretX, kTop + 2 + FontSmall.height / 2) == 0 ? 1 : 0;
    }
    return shown;
  };
  EXPECT_EQ(caretPaints(), 15);
  desktop.FocusWidget(nullptr);
  EXPECT_EQ(caretPaints(), 0);
  desktop.FocusWidget(&edit);
  edit.SetReadOnly(true);
  EXPECT_EQ(caretPaints(), 0);
  edit.SetReadOnly(false);

  // Below the glyphs, the selection's last row.
  const int32_t belowText = kTop + 2 + FontSmall.height;
  edit.SetEditSelection(0, -1);
  Paint();
  EXPECT_EQ(At(kLeft + 3, belowText), 0x3358);
  desktop.FocusWidget(nullptr);
  Paint();
  EXPECT_EQ(At(kLeft + 3, belowText), 0xFFFF);

  // A text longer than the box keeps the caret inside the frame.
  desktop.FocusWidget(&edit);
  edit.SetEditText(std::string(80, 'W'));
  for (int i = 0; i < 31; ++i) {
    Paint();
    EXPECT_EQ(CountPixels(Screen(), kLeft + 201, kTop, 240, kTop + 20, [](Colour c) { return c != 0x1111; }),
              0)
        << i;
  }
}

}  // namespace
