/*
 * Searches a widget tree recursively by id and turns a widget's parent-relative bounds into a
 * screen rectangle.
 */
#include "ui/widget_lookup.h"

TObject* FindWidget(TObject& root, uint16_t id) {
  if (root.Id() == id) return &root;
  for (TObject* child = root.FirstChild(); child; child = child->NextSibling()) {
    if (TObject* found = FindWidget(*child, id)) return found;
  }
  return nullptr;
}

Rect ScreenRect(const TObject& widget) {
  const WidgetBounds& b = widget.Bounds();
  // The bounds' position is already in the parent's space, which LocalToScreen expects.
  const Point at = widget.LocalToScreen({b.x, b.y});
  return {at.x, at.y, at.x + b.width, at.y + b.height};
}
