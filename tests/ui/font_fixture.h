#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <stb/stb_image_write.h>

#include "platform/resources.h"

// Small fonts and pictures built in memory, in the program's own resource formats.

struct Rgb8 {
  uint8_t red, green, blue;
};

// A 24-bit BMP file image of width x height pixels, each given by pixel(x, y).
template <typename PixelFunction>
std::vector<uint8_t> MakeBmp(int width, int height, PixelFunction pixel) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb8 c = pixel(x, y);
      rgb.insert(rgb.end(), {c.red, c.green, c.blue});
    }
  }
  std::vector<uint8_t> file;
  stbi_write_bmp_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &file, width, height, 3, rgb.data());
  return file;
}

struct GlyphWidth {
  char code;
  uint8_t width;
};

// A SYSFONT resource holding `image` (a BMP file image) and the glyph pairs.
inline std::vector<uint8_t> MakeSysFont(const std::vector<uint8_t>& image,
                                        const std::vector<GlyphWidth>& glyphs, uint8_t height) {
  const auto tableOffset = static_cast<uint32_t>(4 + image.size());
  std::vector<uint8_t> font{static_cast<uint8_t>(tableOffset), static_cast<uint8_t>(tableOffset >> 8),
                            static_cast<uint8_t>(tableOffset >> 16), static_cast<uint8_t>(tableOffset >> 24)};
  font.insert(font.end(), image.begin(), image.end());
  font.push_back(static_cast<uint8_t>(glyphs.size()));
  font.push_back(height);
  for (const GlyphWidth& g : glyphs) font.insert(font.end(), {static_cast<uint8_t>(g.code), g.width});
  return font;
}

// A font whose glyphs are `ink` blocks over `paper`: every glyph inked in all its columns but its last, all
// rows high, so drawn text reads as blocks with one-pixel gaps. Spaces are all paper; list one first to make
// the top-left pixel paper, which is what tells a coloured font from a coverage font.
inline std::vector<uint8_t> MakeBlockFont(const std::vector<GlyphWidth>& glyphs, uint8_t height, Rgb8 ink,
                                          Rgb8 paper) {
  std::vector<bool> inked;
  for (const GlyphWidth& g : glyphs) {
    for (int column = 0; column < g.width; ++column) inked.push_back(g.code != ' ' && column + 1 < g.width);
  }
  const auto width = static_cast<int>(inked.size());
  return MakeSysFont(MakeBmp(width, height, [&](int x, int) { return inked[x] ? ink : paper; }), glyphs,
                     height);
}

// Text at the very end of its own allocation, so that reading past its end is caught.
class ExactText {
 public:
  explicit ExactText(std::string_view text) : bytes_(new char[text.size()]), size_(text.size()) {
    std::memcpy(bytes_.get(), text.data(), text.size());
  }
  std::string_view view() const { return {bytes_.get(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT: stands for the text

 private:
  std::unique_ptr<char[]> bytes_;
  size_t size_;
};
