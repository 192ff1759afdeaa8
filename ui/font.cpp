/*
 * Holds the program's three shared fonts and fills them from packed resources. A load checks the
 * table, records the glyph widths and columns, and then decodes the picture stored in front of the
 * table. Releasing drops the pictures but keeps the widths.
 */
#include "ui/font.h"

#include "ui/images.h"

Font FontLarge;
Font FontMedium;
Font FontSmall;

namespace {

constexpr int32_t kSmallFontId = 3, kMediumFontId = 2, kLargeFontId = 1;

uint32_t Read32(std::span<const uint8_t> bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

bool LoadFont(Font& font, const ResourceModule* module, int32_t id) {
  font = Font{};
  const Resource* resource = FindResource(module, "SYSFONT", id);
  if (!resource || resource->bytes.size() < 4) return false;
  const std::span<const uint8_t> bytes = resource->bytes;
  const uint32_t tableOffset = Read32(bytes);
  // At least 4 bytes are known to be there, so the subtraction cannot wrap; the count and height
  // bytes must fit behind the offset.
  if (tableOffset < 4 || tableOffset > bytes.size() - 2) return false;
  const uint8_t count = bytes[tableOffset];
  if (bytes.size() - tableOffset - 2 < 2u * count) return false;

  font.glyphCount = count;
  font.height = bytes[tableOffset + 1];
  uint32_t column = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t code = bytes[tableOffset + 2 + 2 * i];
    const uint8_t width = bytes[tableOffset + 3 + 2 * i];
    // The offset is the sum of the widths before it: widths 5, 7 and 6 give columns 0, 5 and 12.
    font.offset[code] = static_cast<uint16_t>(column);
    font.advance[code] = width;
    column += width;
  }
  font.image = DecodeImageBytes(bytes.subspan(4, tableOffset - 4));
  if (!font.image) return false;
  font.keyColour = font.image->Row(0)[0];
  return true;
}

bool LoadFonts() {
  const bool small = LoadFont(FontSmall, nullptr, kSmallFontId);
  const bool medium = LoadFont(FontMedium, nullptr, kMediumFontId);
  const bool large = LoadFont(FontLarge, nullptr, kLargeFontId);
  return small && medium && large;
}

void ReleaseFonts() {
  for (Font* font : {&FontSmall, &FontMedium, &FontLarge}) font->image.reset();
}
