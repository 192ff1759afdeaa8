#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/font.h"

// Measuring, line breaking and shortening of texts with colour markup (see ui/markup.h).

// Width in pixels of the text up to its end or its first carriage return. Colour and background codes take
// no width unless `raw`, when their characters are measured like any others; highlight codes never take any.
int32_t TextWidth(const Font& font, std::string_view text, bool raw);

// The length of the first line within `limit` pixels: up to and including a carriage return, else after the
// last space or backslash that fits, else as much of a long word as fits. Never 0 for a non-empty text.
size_t WrapText(const Font& font, std::string_view text, int32_t limit);

// How many characters fit within `limit`; when the text does not fit, the (up to) three characters before
// that point become dots, so the caller can end the text there. A carriage return ends the text as it is.
size_t FitText(const Font& font, std::span<char> text, int32_t limit);
