/*
 * Taps an on-screen keypad on a headless display and checks its layout and what the taps type into
 * a focused edit box. A tap goes to a key as pen input, what the key posts is then routed, and the
 * result shows in the edit box or in new captions. Keys are addressed by index, row by row: 0 to
 * 29 are the character grid, 30 to 33 the wide bottom row.
 */
#include "ui/keypad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ui_harness.h"
#include "ui/edit.h"

namespace {

class KeypadTest : public HeadlessScreen {
 protected:
  static constexpr int32_t kLeft = 10, kTop = 100;

  void SetUp() override {
    HeadlessScreen::SetUp();
    ASSERT_TRUE(desktop.Attach(&display, window));
    edit.SetBounds(10, 10, 200, 20);
    edit.SetEditFont(&FontSmall);
    keypad.SetBounds(kLeft, kTop, 0, 0);
    keypad.LayoutKeypad();
    desktop.AddChild(&edit);
    desktop.AddChild(&keypad);
    desktop.FocusWidget(&edit);
  }
  // Taps the key in that column of that row (keys 20 x 22 with gaps of 2), then routes what it posts.
  void TapKey(int column, int row) {
    Tap(kLeft + column * 22 + 10, kTop + row * 24 + 11);
    RouteQueued();
  }
  std::vector<const UIButton*> Keys() {
    std::vector<const UIButton*> keys;
    // The cast is unchecked, so it holds only while the keypad's children are all buttons.
    for (TObject* key = keypad.FirstChild(); key; key = key->NextSibling())
      keys.push_back(static_cast<const UIButton*>(key));
    return keys;
  }
  std::string Captions(int from, int count) {
    std::string text;
    const std::vector<const UIButton*> keys = Keys();
    // A key without a caption shows as "_". Indices are not checked, so from + count must not
    // exceed the number of keys.
    for (int i = from; i < from + count; ++i) text += keys[i]->Caption() ? keys[i]->Caption() : "_";
    return text;
  }

  UIEdit edit;
  UIKeypad keypad;
};

TEST_F(KeypadTest, FourRowsOfKeysWithAWideBottomRow) {
  EXPECT_EQ(keypad.Bounds().width, 220);
  EXPECT_EQ(keypad.Bounds().height, 96);
  const std::vector<const UIButton*> keys = Keys();
  ASSERT_EQ(keys.size(), 34u);
  EXPECT_EQ(Captions(0, 30), "qwertyuiopasdfghjkl:zxcvbnm,.?");
  EXPECT_EQ(keys[0]->Id(), 'q');
  EXPECT_EQ(keys[19]->Id(), ':');
  const WidgetBounds& p = keys[15]->Bounds();  // "h": column 5 of row 1
  EXPECT_EQ(p.x, 110);
  EXPECT_EQ(p.y, 24);
  EXPECT_EQ(p.width, 20);
  EXPECT_EQ(p.height, 22);
  EXPECT_TRUE(keys[0]->TestStyle(kButtonFramed));

  struct Bottom {
    const char* caption;
    uint16_t id;
    int32_t x, width;
  } bottom[] = {{"Shift", kKeypadShift, 0, 42},
                {"Space", ' ', 44, 86},
                {"Alt", kKeypadAlt, 132, 42},
                {"Del", kKeypadDel, 176, 42}};
  // A key spanning n columns is 22n - 2 wide: Space takes columns 2 to 5, so x = 2 * 22 = 44 and
  // width = 88 - 2 = 86.
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(keys[30 + i]->Caption(), bottom[i].caption);
    EXPECT_EQ(keys[30 + i]->Id(), bottom[i].id);
    EXPECT_EQ(keys[30 + i]->Bounds().x, bottom[i].x);
    EXPECT_EQ(keys[30 + i]->Bounds().y, 72);
    EXPECT_EQ(keys[30 + i]->Bounds().width, bottom[i].width);
  }

  keypad.SetKeySize(18, 18);
  keypad.LayoutKeypad();
  // 10 columns of 18 + 2 make 200 and 4 rows of 18 + 2 make 80; the gap after the last key counts
  // too.
  EXPECT_EQ(keypad.Bounds().width, 200);
  EXPECT_EQ(keypad.Bounds().height, 80);
}

TEST_F(KeypadTest, KeysTypeIntoTheFocusedEditBox) {
  TapKey(5, 1);  // h
  TapKey(7, 0);  // i
  EXPECT_EQ(edit.Text(), "hi");
  EXPECT_EQ(desktop.Focus(), &edit);  // keys never take the focus

  TapKey(0, 3);  // Shift
  EXPECT_TRUE(keypad.ShiftOn());
  EXPECT_EQ(Captions(0, 10), "QWERTYUIOP");
  TapKey(5, 1);
  TapKey(5, 1);  // Shift stays on until tapped again
  EXPECT_EQ(edit.Text(), "hiHH");
  TapKey(0, 3);
  EXPECT_FALSE(keypad.ShiftOn());

  TapKey(6, 3);  // Alt: digits over blank keys
  EXPECT_TRUE(keypad.AltOn());
  EXPECT_EQ(Captions(0, 12), "1234567890__");
  EXPECT_EQ(Keys()[10]->Id(), kKeypadBlank);
  // Of these three taps only the "1" arrives. Space then makes "hiHH1 ", and the two Dels take
  // away the space and the "1".
  TapKey(0, 0);
  TapKey(3, 1);  // blank
  TapKey(9, 2);  // blank
  EXPECT_EQ(edit.Text(), "hiHH1");
  TapKey(3, 3);  // Space
  TapKey(8, 3);  // Del
  TapKey(8, 3);
  EXPECT_EQ(edit.Text(), "hiHH");
  TapKey(6, 3);
  EXPECT_EQ(Captions(0, 3), "qwe");
}

}  // namespace
