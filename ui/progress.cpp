/*
 * Draws a frame and a gradient bar sized by value over maximum, swallows pen messages and hands
 * the rest, paint included, to Broadcast.
 */
#include "ui/progress.h"

#include "ui/clipped_draw.h"
#include "ui/primitives.h"

int32_t UIProgress::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  if (event == kMsgPenMove || event == kMsgPenDown || event == kMsgPenUp) return 0;
  if (event == kMsgPaint) Paint(*reinterpret_cast<Surface*>(wparam));
  return Broadcast(event, wparam, lparam);
}

void UIProgress::Paint(Surface& surface) {
  const Point at = LocalToScreen({Bounds().x, Bounds().y});
  const int32_t w = Bounds().width, h = Bounds().height;
  DrawFrame(surface, at.x, at.y, at.x + w, at.y + h, frameColour_);
  if (maximum_ <= 0 || value_ > maximum_) return;
  // The frame's inclusive corners leave w - 1 columns inside. With w 101 and 50 of 200, 100 * 50 /
  // 200 fills 25; a negative value fills none.
  const auto bar = static_cast<int32_t>((int64_t{w - 1} * value_) / maximum_);
  if (bar > 0) FillGradientClipped(surface, at.x + 1, at.y + 1, bar, h - 1, barTop_, barBottom_, true);
}
