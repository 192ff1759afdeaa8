/*
 * Decodes colour markup one element at a time and escapes plain text for use inside it. ReadMarkup
 * keeps no state: a caller walks a text by adding the returned length to its index.
 */
#include "ui/markup.h"

#include "platform/rgb565.h"

namespace {

// Both lengths count the code character itself.
constexpr size_t kColourCodeLength = 7;
constexpr size_t kHighlightCodeLength = 4;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two characters read in base 16, as far as they are hexadecimal digits ("1G" is 1, "G1" is 0).
uint8_t HexPair(std::string_view pair) {
  int value = 0;
  for (const char c : pair) {
    const int digit = HexDigit(c);
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return static_cast<uint8_t>(value);
}

// The colour of the six characters after the code character at `index`.
Colour CodeColour(std::string_view text, size_t index) {
  return Rgb565(HexPair(text.substr(index + 1, 2)), HexPair(text.substr(index + 3, 2)),
                HexPair(text.substr(index + 5, 2)));
}

}  // namespace

MarkupElement ReadMarkup(std::string_view text, size_t index) {
  const auto c = static_cast<unsigned char>(text[index]);
  const size_t left = text.size() - index;
  // Tested before the colour code, so "##112233" shows "#112233" instead of changing the colour.
  if (c == '#' && left >= 2 && text[index + 1] == '#') return {MarkupElement::kCharacter, 2, '#'};
  // The length is checked but not the digits: "#Hello!" is taken as a colour too, with its three
  // pairs reading as 0.
  if ((c == '#' || c == '|') && left >= kColourCodeLength) {
    const auto kind = c == '#' ? MarkupElement::kTextColour : MarkupElement::kBackground;
    return {kind, kColourCodeLength, c, CodeColour(text, index)};
  }
  if (c == '^' && left >= kHighlightCodeLength) {
    return {MarkupElement::kHighlight, kHighlightCodeLength, c, 0, text[index + 1] == 'o'};
  }
  if (c == '\r') return {MarkupElement::kNewLine, 1, c};
  return {MarkupElement::kCharacter, 1, c};
}

std::string MarkupLiteral(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would turn
    // into "?".
    if (c == '|' || c == '^' || static_cast<unsigned char>(c) < 0x20) {
      shown += '?';
    } else {
      shown += c;
      if (c == '#') shown += '#';
    }
  }
  return shown;
}
