#include "ui/text_layout.h"

#include <algorithm>

#include "ui/markup.h"

namespace {

bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int32_t Advance(const Font& font, char c) {
  return font.advance[static_cast<unsigned char>(c)];
}

// Where a scan for `limit` pixels stopped: at `index` (the text's end, or the element that does not fit),
// or just past a carriage return; `lastBreak` is the index past the last space or backslash.
struct LineScan {
  size_t index = 0;
  size_t lastBreak = 0;
  bool newLine = false;
};

LineScan ScanLine(const Font& font, std::string_view text, int32_t limit) {
  LineScan scan;
  int32_t width = 0;
  while (scan.index < text.size()) {
    // Tested with the character at the index even when it starts a code.
    if (width + Advance(font, text[scan.index]) >= limit) break;
    const MarkupElement element = ReadMarkup(text, scan.index);
    if (element.kind == MarkupElement::kNewLine) {
      scan.newLine = true;
      return scan;
    }
    if (element.kind == MarkupElement::kCharacter) {
      if (element.character == ' ' || element.character == '\\') scan.lastBreak = scan.index + element.length;
      width += font.advance[element.character];
    }
    scan.index += element.length;
  }
  return scan;
}

// The first element of a non-empty text, a character being taken whole with its UTF-8 continuation bytes:
// the least a line can hold.
size_t FirstElementLength(std::string_view text) {
  size_t length = ReadMarkup(text, 0).length;
  while (length < text.size() && IsUtf8Continuation(text[length])) ++length;
  return length;
}

}  // namespace

int32_t TextWidth(const Font& font, std::string_view text, bool raw) {
  int32_t width = 0;
  for (size_t i = 0; i < text.size();) {
    const MarkupElement element = ReadMarkup(text, i);
    switch (element.kind) {
      case MarkupElement::kNewLine:
        return width;
      case MarkupElement::kTextColour:
      case MarkupElement::kBackground:
        if (raw) {
          width += Advance(font, text[i]);
          ++i;
          continue;
        }
        break;
      case MarkupElement::kCharacter:
        width += font.advance[element.character];
        break;
      case MarkupElement::kHighlight:
        break;
    }
    i += element.length;
  }
  return width;
}

size_t WrapText(const Font& font, std::string_view text, int32_t limit) {
  const LineScan scan = ScanLine(font, text, limit);
  if (scan.newLine) return scan.index + 1;
  if (scan.index < text.size() && scan.lastBreak > 0) return scan.lastBreak;
  if (scan.index == 0 && !text.empty()) return FirstElementLength(text);
  return scan.index;
}

size_t FitText(const Font& font, std::span<char> text, int32_t limit) {
  const LineScan scan = ScanLine(font, std::string_view(text.data(), text.size()), limit);
  if (scan.newLine || scan.index == text.size()) return scan.index;
  // The dots replace whole characters: a multi-byte character is never cut in two.
  size_t start = scan.index >= 3 ? scan.index - 3 : 0;
  while (start > 0 && IsUtf8Continuation(text[start])) --start;
  const size_t dots = std::min<size_t>(3, scan.index - start);
  std::fill_n(text.begin() + static_cast<ptrdiff_t>(start), dots, '.');
  return start + dots;
}
