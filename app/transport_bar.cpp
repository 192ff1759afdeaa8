/*
 * Keeps each button's state as flag bits, draws the row from an image strip and turns pen taps
 * into commands. A pen press only marks the button under it in tracking_; letting go over the same
 * button calls Press, which changes the flags and notifies the parent. Pressed follows the user's
 * taps, while lit is set from outside through Light, and the two are independent bits.
 */
#include "app/transport_bar.h"

#include "ui/primitives.h"

namespace {
constexpr int32_t kRowNormal = 0;
constexpr int32_t kRowPressed = 1;
constexpr int32_t kRowLit = 2;
}  // namespace

// The order here is the order on screen, while the second number picks the image. Record opens the
// group, and Pause, not being a member, ends it.
TransportBar::TransportBar()
    : buttons_{{{kRecord, 7, kGroupMember | kGroupBoundary},
                {kGoToStart, 4, kGroupMember},
                {kRewind, 6, kGroupMember},
                {kStop, 1, kGroupMember},
                {kPlay, 0, kGroupMember},
                {kFastForward, 5, kGroupMember},
                {kGoToEnd, 2, kGroupMember},
                {kPause, 3, kLatching}}} {}

int32_t TransportBar::IndexOf(uint16_t id) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].id == id) return static_cast<int32_t>(i);
  }
  return -1;
}

TransportBar::Button* TransportBar::Find(uint16_t id) {
  const int32_t index = IndexOf(id);
  return index >= 0 ? &buttons_[static_cast<size_t>(index)] : nullptr;
}

uint8_t TransportBar::FlagsOf(uint16_t id) const {
  const int32_t index = IndexOf(id);
  return index >= 0 ? buttons_[static_cast<size_t>(index)].flags : 0;
}

void TransportBar::Change(uint16_t id, uint8_t flag, bool on) {
  if (Button* button = Find(id)) button->flags = on ? button->flags | flag : button->flags & ~flag;
}

void TransportBar::ReleaseAll() {
  for (Button& button : buttons_) button.flags &= ~kPressed;
}

// No button has the id 0, so passing 0 clears the light everywhere.
void TransportBar::Light(uint16_t id) {
  for (Button& button : buttons_) button.flags = button.id == id ? button.flags | kLit : button.flags & ~kLit;
}

void TransportBar::Press(uint16_t id) {
  Button* pressed = Find(id);
  if (!pressed || (pressed->flags & kDisabled)) return;
  if (pressed->flags & kLatching) {
    pressed->flags ^= kPressed;
  } else {
    if (pressed->flags & kGroupMember) {
      // The group runs from its boundary to the next one, among consecutive members.
      const auto at = static_cast<size_t>(pressed - buttons_.data());
      size_t first = at;
      // Pressing Stop at index 3 walks back to Record at 0; the loop below then releases 0 to 6
      // and ends at Pause.
      while (first > 0 && !(buttons_[first].flags & kGroupBoundary) && (buttons_[first - 1].flags & kGroupMember))
        --first;
      for (size_t i = first; i < buttons_.size() && (buttons_[i].flags & kGroupMember); ++i) {
        if (i > first && (buttons_[i].flags & kGroupBoundary)) break;
        buttons_[i].flags &= ~kPressed;
      }
    }
    pressed->flags |= kPressed;
  }
  // Sent even if the button was already down, and after its flags have changed, so the receiver
  // can release it again.
  NotifyParent(kMsgCommand, Id(), id);
}

int32_t TransportBar::ButtonAt(int32_t x) const {
  const int32_t index = x / kButtonWidth;
  // The sign needs its own test because division rounds towards zero: -5 / 30 is 0, not a negative
  // index.
  return x >= 0 && index < kButtons ? index : -1;
}

int32_t TransportBar::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  switch (event) {
    case kMsgPaint: {
      if (!strip_) return 0;
      Surface& surface = *reinterpret_cast<Surface*>(wparam);
      const Point origin = LocalToScreen({Bounds().x, Bounds().y});
      for (int32_t i = 0; i < kButtons; ++i) {
        const Button& button = buttons_[static_cast<size_t>(i)];
        const bool down = (button.flags & kPressed) || i == tracking_;
        // The light wins over the pressed look.
        const int32_t row = (button.flags & kLit) ? kRowLit : down ? kRowPressed : kRowNormal;
        DrawStripCell(*strip_, surface, origin.x + i * kButtonWidth, origin.y, button.image, row);
      }
      return 0;
    }
    case kMsgPenDown:
      tracking_ = ButtonAt(LowWord(lparam));
      HoldPen();
      return 1;
    case kMsgPenUp: {
      const int32_t button = tracking_;
      tracking_ = -1;
      // The pen is let go before the command runs: a command may open a modal box of its own.
      ReleasePen();
      // Sliding off the button before letting go cancels the tap.
      if (button >= 0 && button == ButtonAt(LowWord(lparam))) Press(buttons_[static_cast<size_t>(button)].id);
      return 1;
    }
    default:
      return Broadcast(event, wparam, lparam);
  }
}
