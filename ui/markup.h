#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/surface.h"

// One element of a text with colour markup. A code is recognised only when all of it lies inside the text, so
// a text ending in "#1" shows "#1" and nothing is ever read past its end.
struct MarkupElement {
  enum Kind {
    kCharacter,   // `character` (also "##", which stands for one "#")
    kTextColour,  // "#RRGGBB": the text colour becomes `colour` and background painting stops
    kBackground,  // "|RRGGBB": glyph cells are painted over `colour` from here on
    kHighlight,   // "^" and three characters: navy when the first is "o", else back to the caller's colour
    kNewLine,     // carriage return
  };
  Kind kind;
  size_t length;  // characters the element takes in the text
  unsigned char character = 0;
  Colour colour = 0;  // of the colour and background codes
  bool navy = false;  // of the highlight code
};

inline constexpr Colour kHighlightNavy = 0x0010;

// The element that starts at `index` (< text.size()).
MarkupElement ReadMarkup(std::string_view text, size_t index);

// A name or path shown as it is inside a text with markup: "#" is doubled so that it never starts a colour,
// and "|", "^" and control characters (a column break in lists, a highlight, a broken line) show as "?".
std::string MarkupLiteral(std::string_view text);
