/*
 * Draws text glyph by glyph with a pen that moves right by each character's advance and drops one
 * font height at a carriage return. A font without a key colour has its markup read element by
 * element, a code changing the colour or blit mode of the glyphs after it; a font with one is
 * drawn from the raw characters. Both paths measure again at each new line, so centring is per
 * line.
 */
#include "ui/text_drawing.h"

#include "ui/blit.h"
#include "ui/markup.h"
#include "ui/text_layout.h"

namespace {

// Where a line that begins at `rest` starts: at x, or centred by its measured width.
int32_t LineStart(const Font& font, const Surface& surface, int32_t x, std::string_view rest, bool raw) {
  // TextWidth stops at the first carriage return, so `rest` may hold all the remaining text: a 60
  // pixel line on a 200 pixel surface starts at 70.
  return x < 0 ? (surface.width - TextWidth(font, rest, raw)) / 2 : x;
}

void DrawGlyph(const Font& font, Surface& surface, int32_t x, int32_t y, unsigned char c, int alpha,
               Colour keyOrColour, int mode) {
  Blit(surface, x, y, font.advance[c], font.height, *font.image, font.offset[c], font.sourceRow, alpha,
       keyOrColour, mode);
}

// A coloured font: no markup; spaces and line feeds advance without drawing.
void DrawPlain(const Font& font, Surface& surface, int32_t x, int32_t y, std::string_view text, int alpha) {
  const int mode = alpha != 0 ? BlitKeyedBlend : BlitKeyed;
  int32_t penX = LineStart(font, surface, x, text, true);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      y += font.height;
      penX = LineStart(font, surface, x, text.substr(i + 1), true);
      continue;
    }
    if (c != ' ' && c != '\n') DrawGlyph(font, surface, penX, y, c, alpha, font.keyColour, mode);
    penX += font.advance[c];
  }
}

}  // namespace

void DrawText(Font& font, Surface& surface, int32_t x, int32_t y, std::string_view text, Colour colour,
              int alpha) {
  // Set before the early return, so the colour is carried on even when the font has no image.
  font.lastColour = colour;
  if (!font.image) return;
  if (y < 0) y = (surface.height - font.height) >> 1;
  if (font.keyColour != 0) {
    DrawPlain(font, surface, x, y, text, alpha);
    return;
  }
  Colour current = colour;
  int mode = BlitGlyph;
  int32_t penX = LineStart(font, surface, x, text, false);
  for (size_t i = 0; i < text.size();) {
    const MarkupElement element = ReadMarkup(text, i);
    // Moved on before the switch, so at a carriage return `i` is already at the text of the next
    // line to measure.
    i += element.length;
    switch (element.kind) {
      case MarkupElement::kNewLine:
        y += font.height;
        penX = LineStart(font, surface, x, text.substr(i), false);
        break;
      case MarkupElement::kBackground:
        // TextBackground outlives this call, while `mode` starts again at BlitGlyph in the next
        // one.
        TextBackground = element.colour;
        mode = BlitGlyphOnBackground;
        break;
      case MarkupElement::kHighlight:
        // The end of a highlight brings back the caller's colour, not one set by an earlier text
        // colour code; the mode stays as it is.
        current = element.navy ? kHighlightNavy : colour;
        break;
      case MarkupElement::kTextColour:
        current = element.colour;
        mode = BlitGlyph;
        break;
      case MarkupElement::kCharacter:
        // Spaces are painted only over a background.
        if (element.character != ' ' || mode == BlitGlyphOnBackground) {
          DrawGlyph(font, surface, penX, y, element.character, alpha, current, mode);
        }
        penX += font.advance[element.character];
        break;
    }
  }
  font.lastColour = current;
}
