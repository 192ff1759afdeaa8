/*
 * Routes input and paints whole frames for widget trees, with the attached desktops linked into a
 * stack through previous_. GetEvent and PeekEvent take a message from the window's queue and pass
 * it to Route, which sends pen, key and timer messages on through HandleMessage. Painting goes
 * through the same HandleMessage, with the back buffer as wparam. The static methods work on the
 * top of the stack, so a desktop has to be attached before they have an effect.
 */
#include "ui/desktop.h"

#include "ui/message_dispatch.h"
#include "ui/primitives.h"
#include "ui/surface_ops.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

namespace {

TDesktop* currentDesktop = nullptr;

// Attach installs this as the caption painter. The font is the top desktop's, whichever tree the
// widget belongs to.
void DrawCaption(Surface& surface, const TObject& widget) {
  Font* font = currentDesktop ? currentDesktop->CaptionFont() : nullptr;
  if (!font) return;
  const Point origin =
      widget.LocalToScreen(widget.CaptionOrigin(TextWidth(*font, widget.Caption(), false), font->height));
  DrawText(*font, surface, origin.x, origin.y, widget.Caption(), 0, 0);
}

bool IsPenEvent(uint32_t event) {
  return event == kMsgPenMove || event == kMsgPenDown || event == kMsgPenUp;
}

bool IsKeyEvent(uint32_t event) {
  return event == kMsgKeyDown || event == kMsgKeyUp || event == kMsgChar;
}

}  // namespace

TDesktop* CurrentDesktop() {
  return currentDesktop;
}

TDesktop::TDesktop() {
  type_ = kTypeDesktop;
}

TDesktop::~TDesktop() {
  LeaveStack();
}

bool TDesktop::Attach(Display* display, Window& window) {
  if (!display) return false;
  // Without this, a desktop that is already on top would store itself in previous_ and the stack
  // would loop.
  LeaveStack();
  display_ = display;
  window_ = &window;
  previous_ = currentDesktop;
  currentDesktop = this;
  attached_ = true;
  SetCaptionPainter(DrawCaption);
  SetBounds(0, 0, display->Width(), display->Height());
  return true;
}

void TDesktop::Detach() {
  if (!attached_) return;
  if (display_->BeginFrame()) {
    if (Surface* backBuffer = display_->BackBuffer()) FillSurface(*backBuffer, 0);
  }
  LeaveStack();
}

// With C over B over A, B leaving links C to A and C stays current. display_ and window_ keep
// their values.
void TDesktop::LeaveStack() {
  if (!attached_) return;
  if (currentDesktop == this) {
    currentDesktop = previous_;
  } else {
    for (TDesktop* above = currentDesktop; above; above = above->previous_) {
      if (above->previous_ == this) {
        above->previous_ = previous_;
        break;
      }
    }
  }
  previous_ = nullptr;
  attached_ = false;
}

Surface* TDesktop::BeginDraw() {
  if (!display_ || !display_->BeginFrame()) return nullptr;
  return display_->BackBuffer();
}

void TDesktop::Paint(const Surface* background) {
  Surface* backBuffer = BeginDraw();
  if (!backBuffer) return;
  if (background) CopySurface(*backBuffer, *background);
  HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(backBuffer), 0);
  display_->Present(0);
}

void TDesktop::FocusWidget(TObject* widget) {
  if (widget == focus_) return;
  // A refused widget leaves the old focus as it was.
  if (widget && !(widget->Flags() & kFlagFocusable)) return;
  if (focus_) focus_->SetFlags(focus_->Flags() & ~kFlagFocused);
  focus_ = widget;
  if (focus_) focus_->SetFlags(focus_->Flags() | kFlagFocused);
}

TObject* TDesktop::CapturePen(TObject* widget) {
  TDesktop* desktop = currentDesktop;
  if (!desktop) return nullptr;
  TObject* previous = desktop->capture_;
  desktop->capture_ = widget;
  desktop->window_->CapturePen(widget != nullptr);
  return previous;
}

TObject* TDesktop::SetOverlay(TObject* widget) {
  TDesktop* desktop = currentDesktop;
  if (!desktop) return nullptr;
  TObject* previous = desktop->overlay_;
  // The flag is cleared before it is set, so naming the same widget again leaves it on.
  if (previous) previous->SetFlags(previous->Flags() & ~kFlagChildrenOnTop);
  desktop->overlay_ = widget;
  if (widget) widget->SetFlags(widget->Flags() | kFlagChildrenOnTop);
  return previous;
}

void TDesktop::ResetTree(TObject* widget) {
  if (TDesktop* desktop = currentDesktop) {
    // The three pointers are cleared before the children are forgotten, so input and painting no
    // longer go to them.
    CapturePen(nullptr);
    desktop->FocusWidget(nullptr);
    SetOverlay(nullptr);
  }
  if (widget) widget->RemoveChildren();
}

void TDesktop::PostToWindow(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  if (currentDesktop) currentDesktop->window_->Post(event, wparam, lparam);
}

int TDesktop::GetEvent(WindowMessage& message) {
  if (!attached_) return -1;
  const int result = window_->Queue().Get(message);
  if (result > 0) Route(message);
  return result;
}

bool TDesktop::PeekEvent(WindowMessage& message) {
  if (!attached_ || !window_->Queue().Peek(message)) return false;
  // The quit message also gives true but is not routed; the caller has to look for it in message.
  if (message.message != kMsgQuit) Route(message);
  return true;
}

// Pen positions arrive in screen pixels and characters arrive as messages of their own, so neither needs
// translating here.
void TDesktop::Route(const WindowMessage& message) {
  const uint32_t event = message.message;
  if (IsKeyEvent(event) || IsPenEvent(event) || event == kMsgTimer) {
    HandleMessage(event, message.wparam, message.lparam);
  } else if (event != kMsgCommand) {
    DispatchToWindow(message);
  }
}

int32_t TDesktop::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  if (IsPenEvent(event)) return RoutePen(event, lparam);
  if (IsKeyEvent(event)) return focus_ ? focus_->HandleMessage(event, wparam, lparam) : 0;
  switch (event) {
    case kMsgTimer:
      // While a widget holds the pen, it alone gets the timer.
      return capture_ ? capture_->HandleMessage(event, wparam, lparam) : Broadcast(event, wparam, lparam);
    case kMsgPaint:
      // Counts 0 to 30 and wraps, 31 values in all; BlinkPhase is true for 0 to 14.
      paintCounter_ = paintCounter_ >= 30 ? 0 : paintCounter_ + 1;
      Broadcast(event, wparam, lparam);
      if (overlay_) {
        // The flag is down for this second pass and up again for the next frame. Broadcast is
        // called directly, so the overlay's own paint handling does not run twice.
        overlay_->SetFlags(overlay_->Flags() & ~kFlagChildrenOnTop);
        overlay_->Broadcast(event, wparam, lparam);
        overlay_->SetFlags(overlay_->Flags() | kFlagChildrenOnTop);
      }
      return 0;
    case kMsgSize:
      return 0;  // the desktop's own size, which every attach sets: not its widgets' business
    default:
      return Broadcast(event, wparam, lparam);
  }
}

int32_t TDesktop::RoutePen(uint32_t event, intptr_t lparam) {
  const int32_t x = LowWord(lparam);
  const int32_t y = HighWord(lparam);
  TObject* hit = HitTest(this, capture_, x - Bounds().x, y - Bounds().y);
  if (hit && event == kMsgPenDown) FocusWidget(hit);
  // A pen outside the capturing widget still reaches it, so a drag can go on past its edges.
  TObject* target = hit ? hit : capture_;
  if (!target || (target->Flags() & kFlagIgnoresPen)) return 0;
  // Local positions can be negative: a pen at 95 over a widget starting at 100 gives -5, which
  // reads as 65531 when the word is taken as unsigned.
  const Point local = target->ScreenToLocal({x, y});
  return target->HandleMessage(event, reinterpret_cast<uintptr_t>(this), PackWords(local.x, local.y));
}

TObject* HitTest(TObject* root, const TObject* restriction, int32_t x, int32_t y) {
  for (TObject* child = root->FirstChild(); child; child = child->NextSibling()) {
    // A child at x 10 with width 20 is hit from 11 to 29. A hidden child takes its whole subtree
    // out of the search.
    const WidgetBounds& b = child->Bounds();
    if (!(child->Flags() & kFlagVisible) || x <= b.x || x >= b.x + b.width || y <= b.y || y >= b.y + b.height)
      continue;
    if (child->FirstChild()) {
      if (TObject* hit = HitTest(child, restriction, x - b.x, y - b.y)) return hit;
    }
    // Tested only after the descent, so the search can pass through ancestors of the restriction
    // that may not be returned themselves.
    if (!restriction || TObject::IsWithin(restriction, child)) return child;
  }
  return nullptr;
}
