#pragma once
// Message boxes: a title, a wrapped text that scrolls when it is long, and a set of buttons, over a capture
// of the screen that is restored when the box closes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/window_system.h"
#include "ui/button_list.h"
#include "ui/font.h"
#include "ui/primitives.h"

// MessageBox flags: the buttons ("Ok" alone without either) and placement.
enum MessageBoxFlag : int {
  kMsgBoxOkCancel = 1,
  kMsgBoxYesNo = 2,
  kMsgBoxCentred = 4,
};
// What the program passes for information and for questions.
inline constexpr int kMsgBoxInformation = kMsgBoxCentred;
inline constexpr int kMsgBoxQuestion = kMsgBoxCentred | kMsgBoxYesNo;

// Results; kPopupQuitting (ui/button_list.h) when the program is quitting.
inline constexpr int32_t kMsgBoxOk = 1;  // also "Yes"
inline constexpr int32_t kMsgBoxYes = 1;
inline constexpr int32_t kMsgBoxCancel = 2;  // also "No"
inline constexpr int32_t kMsgBoxNo = 2;

struct MessageBoxColours {
  Colour outerFrame, box, text, title;
};

class TMsgBox {
 public:
  // The box's colours and how much of the screen shows through it (0 opaque .. 31).
  MessageBoxColours colours = {0xFFE0, 0, 0xFFFF, 0xFFE0};
  int transparency = 8;
  Font* titleFont = &FontMedium;
  Font* textFont = &FontSmall;  // null: the built-in 8 x 16 font
  Font* buttonFont = &FontSmall;

  // Shows the box in `area` (edges included; null: the display less 20 pixels each side, centred) until a
  // button ends it: its id, or kPopupQuitting. The box shrinks to its text, and with kMsgBoxCentred it is
  // centred on the display.
  int32_t Run(Display& display, Window& window, const char* title, std::string_view text, const Rect* area,
              int flags);

  // Set by Run: the box and where its text starts.
  const Rect& Area() const { return area_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  int VisibleLines() const { return visible_; }

 private:
  void Wrap(int32_t limit);
  void Layout(const Display& display, const char* title, const Rect* area, int flags);
  void AddButtons(int flags, bool scrolling);
  void Draw(Surface& surface, const char* title, int firstLine);

  std::string text_;
  std::vector<std::string_view> lines_;
  Rect area_ = {};
  int32_t lineHeight_ = 16;
  int32_t textTop_ = 0;
  int visible_ = 0;
  ButtonList buttons_;
};

// A message box in the program's colours: navy title on a light box. Error messages use
// kMsgBoxInformation ("Ok"), questions kMsgBoxQuestion ("Yes" and "No"). Returns kMsgBoxOk / kMsgBoxYes,
// kMsgBoxCancel / kMsgBoxNo, or kPopupQuitting.
int32_t MessageBox(Display& display, Window& window, const char* title, std::string_view text, int flags);
