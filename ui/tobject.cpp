/*
 * Keeps widgets in a tree of doubly linked sibling lists and moves events through it. Broadcast
 * hands an event to the children's handlers in list order until one returns non-zero; NotifyParent
 * carries one upwards. Positions are relative to the parent, so the coordinate conversions walk
 * the parent links. The lists do not own their widgets: removal and destruction clear links and
 * delete no child.
 */
#include "ui/tobject.h"

#include "ui/desktop.h"

namespace {
CaptionPainter captionPainter = nullptr;
}  // namespace

void SetCaptionPainter(CaptionPainter painter) {
  captionPainter = painter;
}

TObject::~TObject() {
  Unlink();
  RemoveChildren();
}

int32_t TObject::Broadcast(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  switch (event) {
    case kMsgPaint: {
      if (flags_ & kFlagChildrenOnTop) return 0;  // the overlay pass paints them
      for (TObject* child = firstChild_; child;) {
        // Read before the handler runs, because a child that leaves the list while handling the
        // event has its sibling link cleared.
        TObject* next = child->nextSibling_;
        if (child->flags_ & kFlagVisible) {
          const int32_t result = child->HandleMessage(event, wparam, lparam);
          // Drawn before the result is tested, so a child that ends the pass still gets its
          // caption. For a paint event wparam holds the address of the target Surface.
          if (captionPainter && (child->flags_ & kFlagHasCaption) && child->caption_)
            captionPainter(*reinterpret_cast<Surface*>(wparam), *child);
          if (result != 0) return result;
        }
        child = next;
      }
      return 0;
    }
    // These events stop here instead of spreading to the children; a class that wants a child to
    // get one has to call that child's handler itself.
    case kMsgCommand:
    case kMsgPenMove:
    case kMsgPenDown:
    case kMsgPenUp:
      return 0;
    default:
      for (TObject* child = firstChild_; child;) {
        TObject* next = child->nextSibling_;
        if (const int32_t result = child->HandleMessage(event, wparam, lparam)) return result;
        child = next;
      }
      return 0;
  }
}

int32_t TObject::HandleMessage(uint32_t, uintptr_t, intptr_t) {
  return 0;
}

void TObject::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  bounds_ = {x, y, width, height};
  // The bounds are stored first, so an overriding handler already reads the new rectangle when the
  // size event arrives.
  HandleMessage(kMsgSize, 0, PackWords(width, height));
}

void TObject::SetCaption(uint16_t id, const char* text, uint16_t placement) {
  id_ = id;
  caption_ = text;
  captionPlacement_ = placement;
}

void TObject::SetCaptionCopy(const char* text, uint16_t placement) {
  ownedCaption_ = text ? text : "";
  // Points into ownedCaption_, so the pointer has to be taken again after each assignment, which
  // may move the characters.
  caption_ = ownedCaption_.c_str();
  flags_ |= kFlagHasCaption;
  captionPlacement_ = placement | kCaptionInside;
}

void TObject::NotifyParent(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  if (parent_) parent_->HandleMessage(event, wparam, lparam);
  if (flags_ & kFlagPostsCommands) TDesktop::PostToWindow(event, wparam, lparam);
}

void TObject::HoldPen() {
  // A second press without a release in between must not make the widget its own predecessor.
  TObject* previous = TDesktop::CapturePen(this);
  if (previous != this) penHolderBefore_ = previous;
}

void TObject::ReleasePen() {
  TDesktop::CapturePen(penHolderBefore_);
  penHolderBefore_ = nullptr;
}

void TObject::AddChild(TObject* child) {
  // Appending a widget that is still linked elsewhere (or here) would tie the lists into a loop.
  child->Unlink();
  child->parent_ = this;
  // Linked back before lastChild_ changes; in an empty list this is null and the child becomes
  // firstChild_ as well.
  child->previousSibling_ = lastChild_;
  (lastChild_ ? lastChild_->nextSibling_ : firstChild_) = child;
  lastChild_ = child;
}

void TObject::RemoveChildren() {
  for (TObject* child = firstChild_; child;) {
    TObject* next = child->nextSibling_;
    child->parent_ = child->nextSibling_ = child->previousSibling_ = nullptr;
    child = next;
  }
  firstChild_ = lastChild_ = nullptr;
}

void TObject::Unlink() {
  // Without a parent the widget is in no list, so a repeated call does nothing.
  if (!parent_) return;
  (previousSibling_ ? previousSibling_->nextSibling_ : parent_->firstChild_) = nextSibling_;
  (nextSibling_ ? nextSibling_->previousSibling_ : parent_->lastChild_) = previousSibling_;
  parent_ = nextSibling_ = previousSibling_ = nullptr;
}

Point TObject::LocalToScreen(Point point) const {
  // Starts at the parent because the point is already in the parent's space: with a parent at (10,
  // 20) on the screen, (5, 5) becomes (15, 25).
  for (const TObject* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    point.x += ancestor->bounds_.x;
    point.y += ancestor->bounds_.y;
  }
  return point;
}

Point TObject::ScreenToLocal(Point point) const {
  // Starts at the widget itself, so its own position is subtracted too: for a widget at (5, 5) in
  // that parent, (15, 25) becomes (0, 0).
  for (const TObject* widget = this; widget; widget = widget->parent_) {
    point.x -= widget->bounds_.x;
    point.y -= widget->bounds_.y;
  }
  return point;
}

bool TObject::IsWithin(const TObject* ancestor, const TObject* widget) {
  for (; widget; widget = widget->parent_)
    if (widget == ancestor) return true;
  return false;
}

Point TObject::CaptionOrigin(int32_t textWidth, int32_t fontHeight) const {
  const auto [x, y, width, height] = bounds_;
  const bool inside = captionPlacement_ & kCaptionInside;
  const int32_t centredX = x + (width - textWidth) / 2;
  const int32_t centredY = y + (height - fontHeight) / 2;
  // Centred both ways unless a placement bit below matches; the first match wins. With x 10, width
  // 100 and a 40 pixel text, centred is 40, left is 15 inside or -35 outside, right is 65 or 115.
  Point origin{centredX, centredY};
  if (captionPlacement_ & kCaptionLeft)
    origin = {inside ? x + 5 : x - textWidth - 5, centredY};
  else if (captionPlacement_ & kCaptionRight)
    origin = {inside ? x + width - textWidth - 5 : x + width + 5, centredY};
  else if (captionPlacement_ & kCaptionAbove)
    origin = {centredX, inside ? y + 5 : y - fontHeight - 2};
  else if (captionPlacement_ & kCaptionBelow)
    origin = {centredX, inside ? y + height - fontHeight - 5 : y + height + 2};
  else if (captionPlacement_ & kCaptionAboveLeft)
    origin = inside ? Point{x + 5, y + 5} : Point{x, y - fontHeight - 2};
  if (inside && (captionPlacement_ & kCaptionPressed)) {
    origin.x += 2;
    origin.y += 2;
  }
  return origin;
}
