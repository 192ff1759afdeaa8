/*
 * Runs a scroll bar or slider whose value follows taps, drags and arrow buttons and is reported to
 * the parent through Notify. Layout derives the thumb rectangle and track figures from range,
 * value and bounds at each paint; PenDown and Drag work from those stored figures, so they answer
 * to what was last painted. A drag leaves value_ alone and moves dragOffset_, which the pen's
 * release folds in. A bar has arrows or a thumb image, not both: setting one strip drops the
 * other.
 */
#include "ui/scroll_bar.h"

#include <algorithm>
#include <cstdio>

#include "ui/palette.h"
#include "ui/primitives.h"

namespace {

constexpr uint16_t kBackArrowId = 1;
constexpr uint16_t kForwardArrowId = 2;

// Pen coordinates while dragging: a point far left of or above the bar (a wrapped negative) counts as 0.
int32_t DragCoordinate(intptr_t packed) {
  // The low 16 bits lose the sign, so a pen at -10 arrives as 65526 and becomes 0.
  const auto value = static_cast<int32_t>(packed & 0xFFFF);
  return value > 32768 ? 0 : value;
}

}  // namespace

UIScrollBar::UIScrollBar() {
  type_ = kTypeScrollBar;
  backArrow_.SetCaption(kBackArrowId, nullptr, kCaptionBelow);
  forwardArrow_.SetCaption(kForwardArrowId, nullptr, kCaptionBelow);
  backArrow_.SetButtonStyle(kButtonAutoRepeat);
  forwardArrow_.SetButtonStyle(kButtonAutoRepeat);
}

void UIScrollBar::SetScrollRange(int32_t minimum, int32_t total, int32_t page) {
  if (int64_t{total} - minimum <= page) {
    fraction_ = 1.0f;
    minimum_ = maximum_ = 0;
    page_ = 0;
    return;
  }
  minimum_ = minimum;
  maximum_ = total - page;
  // This is page / (total - minimum) already multiplied by the range, which Layout divides out
  // again. For 0, 100 and a page of 25 the range is 75 and fraction_ 18.75, so the thumb takes
  // 18.75 / 75, a quarter of the track.
  fraction_ = static_cast<float>((static_cast<double>(maximum_) - minimum_) * page /
                                 (static_cast<double>(total) - minimum));
  page_ = page;
}

void UIScrollBar::SetScrollValue(int32_t value) {
  value = std::clamp(value, minimum_, std::max(minimum_, maximum_));
  if (value == value_) return;
  value_ = value;
  dragOffset_ = 0;
}

void UIScrollBar::SetScrollStyle(uint32_t style) {
  // The drag bit belongs to the pen handling, so a caller can neither set nor clear it here. The
  // arrows are then placed again, as the orientation may have changed.
  style_ = (style_ & kDragging) | (style & ~kDragging);
  SetArrowStrip(arrowStrip_);
}

void UIScrollBar::SetArrowStrip(const ImageStrip* strip) {
  // Style changes and kMsgSize come through here too, so the arrows are taken out before being
  // added anew. A null strip leaves thumbStrip_ alone, which keeps a slider a slider.
  RemoveChildren();
  arrowStrip_ = strip;
  if (!strip) {
    thickness_ = 14;
    return;
  }
  thumbStrip_ = nullptr;
  thickness_ = strip->cellWidth;
  backArrow_.SetButtonImage(strip, 0);
  forwardArrow_.SetButtonImage(strip, 1);
  backArrow_.SetBounds(0, 0, thickness_, thickness_);
  if (Horizontal()) {
    // The frame's far edge is drawn at the coordinate equal to the width, and the + 1 makes the
    // arrow end on it: width 100 and thickness 16 give columns 85 to 100.
    forwardArrow_.SetBounds(Bounds().width - thickness_ + 1, 0, thickness_, thickness_);
  } else {
    forwardArrow_.SetBounds(0, Bounds().height - thickness_ + 1, thickness_, thickness_);
  }
  AddChild(&backArrow_);
  AddChild(&forwardArrow_);
}

void UIScrollBar::SetThumbStrip(const ImageStrip* strip) {
  // The arrow buttons go too: without their strip they would draw nothing yet still take taps.
  RemoveChildren();
  arrowStrip_ = nullptr;
  thumbStrip_ = strip;
}

void UIScrollBar::Notify(uint16_t code, int32_t value) {
  NotifyParent(kMsgCommand, (uint32_t{code} << 16) | Id(), value);
}

void UIScrollBar::Layout() {
  const WidgetBounds& b = Bounds();
  int32_t across = thickness_ - 1;
  if (thumbStrip_) across = Horizontal() ? thumbStrip_->cellHeight + 4 : thumbStrip_->cellWidth;
  if (Horizontal() && b.height != across) SetBounds(b.x, b.y, b.width, across);
  if (!Horizontal() && b.width != across) SetBounds(b.x, b.y, across, b.height);

  const int32_t length = Horizontal() ? b.width : b.height;
  const int32_t track = arrowStrip_ ? length - 2 * (thickness_ + 2) : length - 2;
  // At least 1, since an empty range would otherwise divide by zero below.
  const int32_t range = std::max(1, maximum_ - minimum_);
  int32_t thumbLength = 0;
  if (thumbStrip_) {
    thumbLength = (Horizontal() ? thumbStrip_->cellWidth : thumbStrip_->cellHeight) - 1;
  } else {
    thumbLength =
        std::max(minimumThumb_, static_cast<int32_t>((static_cast<float>(track) * fraction_) / range));
  }
  trackStart_ = arrowStrip_ ? thickness_ + 2 : 1;
  // The travel left for the thumb's start. A plain bar 102 long has a track of 100; a thumb length
  // of 25 leaves 75, and value 50 in 0..100 lands at 1 + 50 * 75 / 100 = 38.
  trackLength_ = track - thumbLength;
  const auto position =
      static_cast<int32_t>(trackStart_ + (int64_t{GetScrollValue() - minimum_} * trackLength_) / range);

  if (thumbStrip_) {
    const int32_t centre = (Horizontal() ? b.height : b.width) / 2;
    if (Horizontal()) {
      const int32_t top = centre - thumbStrip_->cellHeight / 2;
      thumb_ = {position, top, position + thumbLength, top + thumbStrip_->cellHeight - 1};
    } else {
      const int32_t left = centre - thumbStrip_->cellWidth / 2;
      thumb_ = {left, position, left + thumbStrip_->cellWidth - 1, position + thumbLength};
    }
  } else if (Horizontal()) {
    thumb_ = {position, 1, position + thumbLength, b.height - 1};
  } else {
    thumb_ = {1, position, b.width - 1, position + thumbLength};
  }
}

void UIScrollBar::Paint(Surface& surface) {
  // Must come first: it sets the thickness, thumb_ and the track figures used below and by the
  // next pen message.
  Layout();
  const Point at = LocalToScreen({Bounds().x, Bounds().y});
  if (thumbStrip_) {
    PaintSlider(surface, at);
  } else {
    const bool dragging = style_ & kDragging;
    const Rect t = {at.x + thumb_.left, at.y + thumb_.top, at.x + thumb_.right, at.y + thumb_.bottom};
    DrawFrame(surface, at.x, at.y, at.x + Bounds().width, at.y + Bounds().height, frameColour_);
    FillRect(surface, t.left, t.top, t.right, t.bottom, dragging ? thumbDragColour_ : thumbColour_);
    DrawBevelFrame(surface, t.left, t.top, t.right, t.bottom, dragging ? thumbEdgeColour_ : kBevelHighlight,
                   dragging ? kBevelHighlight : thumbEdgeColour_);
    const int32_t length = Horizontal() ? t.right - t.left : t.bottom - t.top;
    if ((style_ & kScrollGrip) && length > 20) {
      const int32_t middle = Horizontal() ? (t.left + t.right) / 2 : (t.top + t.bottom) / 2;
      for (const int32_t offset : {-4, 0, 4}) {
        for (const auto& [shift, colour] : {std::pair{0, kBevelHighlight}, std::pair{1, frameColour_}}) {
          if (Horizontal()) {
            DrawVLine(surface, middle + offset + shift, t.top + 2, t.bottom - t.top - 4, colour);
          } else {
            DrawHLine(surface, t.left + 2, middle + offset + shift, t.right - t.left - 4, colour);
          }
        }
      }
    }
  }
  if (style_ & kScrollValueCaption) {
    // The buffer is a member, so the pointer handed to SetCaption outlives this call; its 14 bytes
    // hold even -2147483648 and the terminator.
    std::snprintf(valueText_.data(), valueText_.size(), "%d", GetScrollValue());
    SetCaption(Id(), valueText_.data(), CaptionPlacement());
  }
}

void UIScrollBar::PaintSlider(Surface& surface, Point at) {
  const int32_t thumbLength = Horizontal() ? thumb_.right - thumb_.left : thumb_.bottom - thumb_.top;
  // The line runs from the thumb's centre at the minimum to its centre at the maximum, so the
  // ticks line up with the thumb's middle.
  const int32_t first = trackStart_ + thumbLength / 2;
  const int32_t last = first + trackLength_;
  const int32_t across = Horizontal() ? Bounds().height : Bounds().width;
  const Colour lines[] = {kButtonFace, 0, kBevelInnerShadow};
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t line = across / 2 - 1 + i;
    if (Horizontal()) {
      DrawHLine(surface, at.x + first, at.y + line, last - first, lines[i]);
    } else {
      DrawVLine(surface, at.x + line, at.y + first, last - first, lines[i]);
    }
  }
  for (int32_t i = 0; i < tickCount_; ++i) {
    // Ten ticks split the line in nine: from 10 to 100, tick 3 falls at 10 + 90 * 3 / 9 = 40. A
    // single tick sits at the start, which avoids dividing by zero.
    const int32_t p = first + (tickCount_ > 1 ? (last - first) * i / (tickCount_ - 1) : 0);
    for (const auto& [bit, side] :
         {std::pair{kScrollTicksBefore, 0}, std::pair{kScrollTicksAfter, across - 2}}) {
      if (!(style_ & bit)) continue;
      if (Horizontal()) {
        DrawVLine(surface, at.x + p, at.y + side, 1, frameColour_);
      } else {
        DrawHLine(surface, at.x + side, at.y + p, 1, frameColour_);
      }
    }
  }
  DrawStripCell(*thumbStrip_, surface, at.x + thumb_.left, at.y + thumb_.top, 0, 0);
}

int32_t UIScrollBar::PenDown(int32_t x, int32_t y) {
  HoldPen();
  if (x >= thumb_.left && x <= thumb_.right && y >= thumb_.top && y <= thumb_.bottom) {
    dragStartX_ = x;
    dragStartY_ = y;
    style_ |= kDragging;
  } else if (y < thumb_.top || x < thumb_.left) {
    SetScrollValue(value_ - page_);
    Notify(kScrollPageBack, value_);
  } else {
    SetScrollValue(value_ + page_);
    Notify(kScrollPageForward, value_);
  }
  return 1;
}

void UIScrollBar::Drag(int32_t x, int32_t y) {
  if (!(style_ & kDragging) || trackLength_ == 0) return;
  const int32_t moved = Horizontal() ? x - dragStartX_ : y - dragStartY_;
  // Measured from the pen-down point and the unchanged value_, so rounding does not build up
  // between moves. With value 20 in 0..100 and 150 pixels of travel, a move of 30 gives 20 + 20 +
  // 0.5, cut to 40, and a dragOffset_ of 20.
  const double candidate = value_ + (static_cast<double>(moved) * (maximum_ - minimum_)) / trackLength_ + 0.5;
  const int32_t target = std::clamp(static_cast<int32_t>(candidate), minimum_, std::max(minimum_, maximum_));
  const int32_t before = GetScrollValue();
  dragOffset_ = target - value_;
  if (GetScrollValue() != before) Notify(kScrollDragged, GetScrollValue());
}

int32_t UIScrollBar::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  switch (event) {
    case kMsgPenDown:
      return PenDown(LowWord(lparam), HighWord(lparam));
    case kMsgPenMove:
      Drag(DragCoordinate(lparam), DragCoordinate(lparam >> 16));
      return 0;
    case kMsgPenUp:
      ReleasePen();
      // Storing the new value also clears the offset. After a tap beside the thumb there is no
      // offset, so the value stays and just the release is reported.
      SetScrollValue(value_ + dragOffset_);
      style_ &= ~kDragging;
      Notify(kScrollReleased, value_);
      return 0;
    case kMsgCommand: {
      const auto* sender = reinterpret_cast<const TObject*>(lparam);
      if (sender != &backArrow_ && sender != &forwardArrow_) break;
      // A tenth of a page, but at least 1: page 45 steps by 4, page 5 by 1.
      const int32_t step = std::max(1, page_ / 10);
      const bool back = (wparam & 0xFFFF) == kBackArrowId;
      SetScrollValue(value_ + (back ? -step : step));
      Notify(back ? kScrollArrowBack : kScrollArrowForward, value_);
      return 1;
    }
    case kMsgSize:
      SetArrowStrip(arrowStrip_);
      return 0;
    case kMsgPaint:
      Paint(*reinterpret_cast<Surface*>(wparam));
      break;
    default:
      break;
  }
  return Broadcast(event, wparam, lparam);
}
