/*
 * Paints button faces in layers, each covering part of the one before: the whole shape in the
 * border colour, the shape one pixel smaller with the gradient, then the highlight. Changing the
 * order would hide the later details.
 */
#include "tools/interface_style.h"

#include <algorithm>

namespace style {

void DrawRoundedFace(Surface& surface, float left, float top, float right, float bottom, float radius,
                     const Look& look) {
  Fill(surface, RoundedRect(left, top, right, bottom, radius), look.border);
  const float inner = std::max(radius - 1, 0.5f);
  Fill(surface, RoundedRect(left + 1, top + 1, right - 1, bottom - 1, inner),
       VerticalGradient(top + 1, look.top, bottom - 1, look.bottom));
  // Subtracting the same shape with its top one pixel lower leaves a thin strip: with top 0, it
  // spans y 1 to 2.
  Fill(surface,
       Minus(RoundedRect(left + 1, top + 1, right - 1, bottom - 1, inner),
             RoundedRect(left + 1, top + 2, right - 1, bottom - 1, inner)),
       look.highlight);
}

void DrawRoundFace(Surface& surface, float cx, float cy, float radius, const Look& look) {
  Fill(surface, Circle(cx, cy, radius), look.border);
  Fill(surface, Circle(cx, cy, radius - 1),
       VerticalGradient(cy - radius, look.top, cy + radius, look.bottom));
  Fill(surface, Minus(Circle(cx, cy, radius - 1), Circle(cx, cy + 1, radius - 1)), look.highlight);
}

}  // namespace style
