/*
 * Draws a captioned frame and passes messages on to its children, except for pen messages, which
 * end here with 0.
 */
#include "ui/group_box.h"

#include "ui/desktop.h"
#include "ui/primitives.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

int32_t UIGroupBox::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  if (event == kMsgPenMove || event == kMsgPenDown || event == kMsgPenUp) return 0;
  if (event == kMsgPaint) Paint(*reinterpret_cast<Surface*>(wparam));
  return Broadcast(event, wparam, lparam);
}

void UIGroupBox::Paint(Surface& surface) {
  Font* font = CurrentDesktop() ? CurrentDesktop()->CaptionFont() : nullptr;
  const char* caption = Caption() ? Caption() : "";
  const int32_t t = font ? TextWidth(*font, caption, false) : 0;
  const Point at = LocalToScreen({Bounds().x, Bounds().y});
  const int32_t w = Bounds().width, h = Bounds().height;
  DrawHLine(surface, at.x, at.y, 5, lineColour_);
  // The gap runs from 5 to t + 15 and the caption starts at 10, which leaves 5 pixels on either
  // side: a 40-pixel caption fills 10 to 50 in a gap from 5 to 55.
  DrawHLine(surface, at.x + t + 15, at.y, w - t - 15, lineColour_);
  DrawHLine(surface, at.x, at.y + h, w, lineColour_);
  DrawVLine(surface, at.x, at.y, h, lineColour_);
  DrawVLine(surface, at.x + w, at.y, h, lineColour_);
  if (font) DrawText(*font, surface, at.x + 10, at.y - font->height / 2, caption, 0, 0);
}
