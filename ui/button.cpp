/*
 * Runs a push button from messages and paints it. Its state lives in style bits: pressing it sets
 * the tracking and inside bits and holds the pen, moving updates the inside bit, and lifting the
 * pen acts only if it is still inside. Paint derives the look from those bits and the on bit. Most
 * messages go on to Broadcast after the button has handled them, but a press it accepts and a lift
 * it was not tracking return at once.
 */
#include "ui/button.h"

#include "ui/desktop.h"
#include "ui/palette.h"
#include "ui/primitives.h"

namespace {

// Null for a missing sibling as well as for another type of widget, so either one ends the walks
// in SelectRadio.
UIButton* AsButton(TObject* widget) {
  return widget && widget->Type() == kTypeButton ? static_cast<UIButton*>(widget) : nullptr;
}

void Draw3DFrame(Surface& s, int32_t ax, int32_t ay, int32_t w, int32_t h, Colour face, Colour border,
                 bool pressed) {
  // The face goes first and the bevel last, one pixel inside the border. Exchanging the light and
  // dark edges is what makes the button look sunk: pressed, the shadows lie at the top and left
  // and the highlight at the bottom and right.
  FillRect(s, ax + 1, ay + 1, ax + w - 1, ay + h - 1, face);
  DrawFrame(s, ax, ay, ax + w, ay + h, border);
  if (pressed) {
    DrawHLine(s, ax + 1, ay + h - 1, w - 2, kBevelHighlight);
    DrawVLine(s, ax + w - 1, ay + 1, h - 2, kBevelHighlight);
    DrawHLine(s, ax + 1, ay + 1, w - 2, kBevelOuterShadow);
    DrawVLine(s, ax + 1, ay + 1, h - 2, kBevelOuterShadow);
    DrawHLine(s, ax + 2, ay + 2, w - 3, kBevelInnerShadow);
    DrawVLine(s, ax + 2, ay + 2, h - 3, kBevelInnerShadow);
  } else {
    DrawHLine(s, ax + 1, ay + h - 1, w - 2, kBevelOuterShadow);
    DrawVLine(s, ax + w - 1, ay + 1, h - 2, kBevelOuterShadow);
    DrawHLine(s, ax + 1, ay + h - 2, w - 3, kBevelOuterShadowInnerLine);
    DrawVLine(s, ax + w - 2, ay + 1, h - 3, kBevelOuterShadowInnerLine);
    DrawHLine(s, ax + 1, ay + 1, w - 3, kBevelHighlight);
    DrawVLine(s, ax + 1, ay + 1, h - 3, kBevelHighlight);
  }
}

// Draws lines only, leaving the face as it was, and some of them one pixel outside the given
// rectangle. Unpressed and without raisedOutline it draws nothing.
void DrawFlatFrame(Surface& s, int32_t ax, int32_t ay, int32_t w, int32_t h, Colour border, bool pressed,
                   bool raisedOutline) {
  if (pressed) {
    DrawHLine(s, ax - 1, ay - 1, w + 1, border);
    DrawVLine(s, ax - 1, ay - 1, h, border);
    DrawHLine(s, ax, ay, w, border);
    DrawVLine(s, ax, ay, h, border);
    DrawHLine(s, ax, ay + h, w, kBevelInnerShadow);
    DrawVLine(s, ax + w + 1, ay - 1, h + 1, kBevelInnerShadow);
  } else if (raisedOutline) {
    DrawHLine(s, ax - 1, ay - 1, w, border);
    DrawVLine(s, ax - 1, ay - 1, h, border);
    DrawHLine(s, ax, ay, w, kButtonFace);
    DrawVLine(s, ax, ay, h, kButtonFace);
    DrawHLine(s, ax, ay + h, w, kBevelInnerShadow);
    DrawVLine(s, ax + w + 1, ay, h, kBevelInnerShadow);
    DrawHLine(s, ax - 1, ay + h - 1, w, border);
    DrawVLine(s, ax + w, ay - 1, h, border);
  }
}

}  // namespace

bool UIButton::LooksPressed() const {
  // The inside bit alone does not mean a press, because kMsgPenMove sets it on a button that is
  // not held too.
  return TestStyle(kButtonOn) || TestStyle(kButtonPenInside | kButtonTracking);
}

int32_t UIButton::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  // Read as unsigned, so a point left of or above the button counts as far outside.
  const auto x = static_cast<int32_t>(lparam & 0xFFFF);
  const auto y = static_cast<int32_t>((lparam >> 16) & 0xFFFF);
  // The far edges count as inside: a width of 40 accepts x from 0 to 40. An x of -1 arrives as
  // 65535 and fails.
  const bool inside = x <= Bounds().width && y <= Bounds().height;
  switch (event) {
    case kMsgPenDown:
      if (!inside) break;
      // Pressing does not notify by itself, so a press shorter than one timer period notifies just
      // once, when the pen is lifted.
      if ((style_ & kButtonAutoRepeat) && CurrentDesktop())
        CurrentDesktop()->GetWindow()->SetTimer(kAutoRepeatTimer, kAutoRepeatPeriodMs);
      HoldPen();
      style_ |= kButtonPenInside | kButtonTracking;
      return 1;
    case kMsgPenMove:
      style_ = inside ? style_ | kButtonPenInside : style_ & ~kButtonPenInside;
      break;
    case kMsgPenUp:
      if (!(style_ & kButtonTracking)) {
        // A scroll bar that captured the pen must see it lifted over its arrows.
        if (Parent() && Parent()->Type() == kTypeScrollBar) Parent()->HandleMessage(event, wparam, lparam);
        return 0;
      }
      if (style_ & kButtonPenInside) {
        // The on bits change before Notify, so whoever is told finds the new state. The tracking
        // bit is still set during that call.
        if (style_ & kButtonRadio) SelectRadio(*this, Id());
        if (style_ & kButtonToggle) style_ ^= kButtonOn;
        Notify();
      }
      if ((style_ & kButtonAutoRepeat) && CurrentDesktop())
        CurrentDesktop()->GetWindow()->KillTimer(kAutoRepeatTimer);
      // Also reached when the pen is lifted outside, which ends the press without any
      // notification.
      ReleasePen();
      style_ &= ~(kButtonPenInside | kButtonTracking);
      break;
    case kMsgTimer:
      // Only the button being held repeats, even if the timer reaches others.
      if (wparam == kAutoRepeatTimer && (style_ & kButtonTracking)) Notify();
      break;
    case kMsgPaint:
      Paint(*reinterpret_cast<Surface*>(wparam));
      break;
    default:
      break;
  }
  return Broadcast(event, wparam, lparam);
}

void UIButton::Paint(Surface& surface) {
  const Point at = LocalToScreen({Bounds().x, Bounds().y});
  const int32_t w = Bounds().width, h = Bounds().height;
  const bool pressed = LooksPressed();
  // The caption is not drawn here; its pressed flag is brought into line with the button's look at
  // each paint.
  SetCaptionPlacement(pressed ? CaptionPlacement() | kCaptionPressed : CaptionPlacement() & ~kCaptionPressed);
  // The image strip holds the pressed pictures in its first row and the released ones in its
  // second.
  const int32_t row = pressed ? 0 : 1;
  if (!(style_ & kButtonFramed)) {
    if (image_) DrawStripCell(*image_, surface, at.x, at.y, imageColumn_, row);
    return;
  }
  if (style_ & kButtonFlat) {
    DrawFlatFrame(surface, at.x, at.y, w, h, borderColour_, pressed, !(style_ & kButtonNoRaisedOutline));
  } else {
    Draw3DFrame(surface, at.x, at.y, w, h, faceColour_, borderColour_, pressed);
  }
  if (image_) {
    // A 16-pixel cell in a 40-pixel button is drawn 12 pixels in and 2 down, and 14 in and 4 down
    // while pressed.
    const int32_t shift = pressed ? 2 : 0;
    DrawStripCell(*image_, surface, at.x + (w - image_->cellWidth) / 2 + shift, at.y + 2 + shift,
                  imageColumn_, row);
  }
}

void SelectRadio(UIButton& button, uint16_t id) {
  UIButton* first = &button;
  // Goes back to the start of the group, or to the first button in an unbroken run if none is
  // marked. The radio style is not tested here, so a group that follows other buttons needs its
  // start marked.
  while (!first->TestStyle(kButtonGroupStart)) {
    UIButton* previous = AsButton(first->PreviousSibling());
    if (!previous) break;
    first = previous;
  }
  for (UIButton* b = first; b; b = AsButton(b->NextSibling())) {
    // The next group's start ends this one. With ids 10 (start), 11, 12 and 20 (start), choosing
    // 12 switches 10 and 11 off and leaves 20 alone. An id found nowhere in the group switches all
    // of it off.
    if (b != first && b->TestStyle(kButtonGroupStart)) break;
    if (!b->TestStyle(kButtonRadio)) break;
    if (b->Id() == id) {
      b->SetStyleBits(kButtonOn);
    } else {
      b->ClearStyleBits(kButtonOn);
    }
  }
}
