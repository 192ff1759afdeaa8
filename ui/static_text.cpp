/*
 * Paints its optional fill before Broadcast passes the message on, so what that draws lands on
 * top.
 */
#include "ui/static_text.h"

#include "ui/primitives.h"

int32_t UIStatic::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  if (event == kMsgPenMove || event == kMsgPenDown || event == kMsgPenUp) return 0;
  if (event == kMsgPaint && fill_ && (Flags() & kFlagVisible)) {
    const Point origin = LocalToScreen({Bounds().x, Bounds().y});
    // FillRect's corners are inclusive: left 10 and width 50 cover columns 10 to 59.
    FillRect(*reinterpret_cast<Surface*>(wparam), origin.x, origin.y, origin.x + Bounds().width - 1,
             origin.y + Bounds().height - 1, *fill_);
  }
  return Broadcast(event, wparam, lparam);
}
