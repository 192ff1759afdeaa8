/*
 * Shows a value as one frame of a picture strip and lets the pen turn it. A press inside the
 * circle sets the drag flag in mode_, moves change the value and frame, and lifting the pen ends
 * the drag and reports the value. Set the strips first: they replace the radius, from which the
 * scale is computed, and the frame count, from which SetKnobValue picks the frame.
 */
#include "ui/knob.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "ui/clipped_draw.h"
#include "ui/surface_ops.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

void UIKnob::SetKnobStrips(const Surface* strip, const Surface* mask) {
  strip_ = strip;
  mask_ = mask;
  // Frames are square, so a strip 40 wide and 400 high holds 10.
  frameCount_ = strip && strip->width > 0 ? strip->height / strip->width : 0;
  maskFrameCount_ = mask && mask->width > 0 ? mask->height / mask->width : 0;
  radius_ = strip ? static_cast<uint16_t>(strip->width / 2) : 0;
}

// An empty range shows the first frame rather than dividing by zero.
int32_t UIKnob::FrameOf(int32_t value) const {
  if (maximum_ <= minimum_ || frameCount_ < 1) return 0;
  // With a range of 0 to 100 and 11 frames, 55 gives 55 * 10 / 100 = frame 5. Division rounds down
  // inside the range, so the last frame appears only at the maximum.
  return static_cast<int32_t>((int64_t{value} - minimum_) * (frameCount_ - 1) /
                              (int64_t{maximum_} - minimum_));
}

void UIKnob::SetKnobValue(int32_t value) {
  if (value < minimum_ || value > maximum_) return;
  value_ = value;
  if (!(mode_ & kKnobEndless)) frame_ = static_cast<int16_t>(FrameOf(value));
}

void UIKnob::SetKnobScale(int32_t start, int32_t sweep, int32_t divisions, Colour tickColour,
                          Colour labelColour) {
  tickColour_ = tickColour;
  labelColour_ = labelColour;
  const float step = static_cast<float>(sweep) / static_cast<float>(divisions);
  tickCount_ = 0;
  // Both ends get a tick: a sweep of 270 in 9 divisions steps by 30 and makes 10 ticks.
  for (float a = 0; a <= static_cast<float>(sweep) && tickCount_ < static_cast<int32_t>(ticks_.size());
       a += step) {
    const double theta = (start + a) * std::numbers::pi / 180.0;
    // Screen y grows downwards, hence the minus: 0 degrees points straight up and 90 to the right.
    const double sx = std::sin(theta), sy = -std::cos(theta);
    const auto at = [](int32_t r, double s) { return static_cast<int16_t>(r * s); };
    // Points are kept relative to the knob's centre, so moving the knob needs no new scale.
    ticks_[tickCount_++] = {at(radius_ - 4, sx), at(radius_ - 4, sy),  at(radius_ + 4, sx),
                            at(radius_ + 4, sy), at(radius_ + 10, sx), at(radius_ + 10, sy)};
  }
}

int32_t UIKnob::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  switch (event) {
    case kMsgPenDown:
      PenDown(lparam);
      return 0;
    case kMsgPenMove:
      if (mode_ & kDragging) Drag(LowWord(lparam));
      return 0;
    case kMsgPenUp:
      if (!(mode_ & kDragging)) return 0;
      ReleasePen();
      // The drag is over before the parent is told of it.
      mode_ &= ~kDragging;
      NotifyParent(kMsgCommand, (uint32_t{kKnobReleased} << 16) | Id(), value_);
      return 0;
    case kMsgPaint:
      Paint(*reinterpret_cast<Surface*>(wparam));
      break;
    default:
      break;
  }
  return Broadcast(event, wparam, lparam);
}

void UIKnob::PenDown(intptr_t lparam) {
  // A knob without frames has nothing to turn.
  if ((Flags() & kFlagIgnoresPen) || !strip_) return;
  const int32_t x = LowWord(lparam), y = HighWord(lparam);
  const double dx = x - strip_->width / 2, dy = y - strip_->width / 2;
  if (std::sqrt(dx * dx + dy * dy) >= radius_) return;
  HoldPen();
  mode_ |= kDragging;
  dragStartValue_ = value_;
  dragStartX_ = x;
}

// Normal mode computes from the value at the start of the drag, so rounding does not build up;
// endless mode adds steps to the current value.
void UIKnob::Drag(int32_t x) {
  const int32_t before = frame_;
  if (mode_ & kKnobEndless) {
    const int32_t d = (x - dragStartX_) / 4;
    // dragStartX_ stays put here, so slow movements add up until they reach 4 pixels.
    if (d == 0) return;
    // The inner max keeps the bounds in order, which std::clamp requires, even for a reversed
    // range.
    value_ = std::clamp(value_ + d, minimum_, std::max(minimum_, maximum_));
    // The remainder is taken twice because it can be negative: from frame 0 of 10, one step back
    // gives (-1 + 10) % 10 = 9.
    if (frameCount_ > 0)
      frame_ = static_cast<int16_t>(((frame_ + d) % frameCount_ + frameCount_) % frameCount_);
    dragStartX_ = x;
  } else {
    // 128 pixels cover the whole range: with 0 to 200, a move of 32 pixels adds 50.
    const int64_t moved = (int64_t{x - dragStartX_} * (int64_t{maximum_} - minimum_)) >> 7;
    value_ = static_cast<int32_t>(
        std::clamp<int64_t>(dragStartValue_ + moved, minimum_, std::max(minimum_, maximum_)));
    frame_ = static_cast<int16_t>(FrameOf(value_));
  }
  // A value change too small to change the frame is not reported here; it arrives with
  // kKnobReleased.
  if (frame_ != before) NotifyParent(kMsgCommand, (uint32_t{kKnobTurned} << 16) | Id(), value_);
}

void UIKnob::Paint(Surface& surface) {
  if (!strip_ || !mask_ || frameCount_ < 1 || maskFrameCount_ < 1) return;
  const Point at = LocalToScreen({Bounds().x, Bounds().y});
  const int32_t cx = at.x + Bounds().width / 2, cy = at.y + Bounds().width / 2;
  for (int32_t i = 0; i < tickCount_; ++i) {
    const Tick& t = ticks_[i];
    DrawLineAAClipped(surface, cx + t.innerX, cy + t.innerY, cx + t.outerX, cy + t.outerY, tickColour_);
    if (!labelFont_) continue;
    // With a single tick there is no step between numbers: it shows the minimum.
    const int64_t step = tickCount_ > 1 ? i * (int64_t{maximum_} - minimum_) / (tickCount_ - 1) : 0;
    // Five ticks over 0 to 100 are labelled 0, 25, 50, 75 and 100.
    const std::string text = ColourToMarkup(labelColour_) + std::to_string(minimum_ + step);
    DrawText(*labelFont_, surface, cx + t.labelX - TextWidth(*labelFont_, text, false) / 2,
             cy + t.labelY - labelFont_->height / 2, text, tickColour_, 0);
  }
  // Never more than a frame of either strip, whatever the knob's own width.
  const int32_t size = std::min({Bounds().width, strip_->width, mask_->width});
  const int32_t frame = std::min<int32_t>(frame_, frameCount_ - 1);
  // Mask frames repeat when there are fewer of them than knob frames, so a single mask can serve
  // the whole strip.
  BlitMaskedClipped(surface, at.x, at.y, size, size, *strip_, 0, frame * strip_->width, 0,
                    (frame % maskFrameCount_) * mask_->width, *mask_);
}
