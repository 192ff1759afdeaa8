#pragma once
// Reading back what a virtual X server shows, for the tests that drive vantrel as a user would.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/surface.h"

// A 24-bit screen as Xvfb keeps it in its frame buffer file (an XWD image).
class XwdImage {
 public:
  explicit XwdImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    if (bytes_.size() < 100) return;
    width_ = Word(16);
    height_ = Word(20);
    lsbFirst_ = Word(28) == 0;
    bitsPerPixel_ = Word(44);
    bytesPerLine_ = Word(48);
    pixels_ = Word(0) + Word(76) * 12;
  }
  bool Valid() const {
    return bitsPerPixel_ == 32 && pixels_ + size_t{bytesPerLine_} * height_ <= bytes_.size();
  }
  // The pixel at (x, y) as RGB565, as the program drew it.
  Colour At(uint32_t x, uint32_t y) const {
    const size_t at = pixels_ + size_t{y} * bytesPerLine_ + size_t{x} * 4;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const uint32_t byte = bytes_[at + static_cast<size_t>(i)];
      value |= lsbFirst_ ? byte << (8 * i) : byte << (8 * (3 - i));
    }
    const uint32_t red = (value >> 16) & 0xFF, green = (value >> 8) & 0xFF, blue = value & 0xFF;
    return static_cast<Colour>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
  }

 private:
  uint32_t Word(size_t at) const {
    return uint32_t{bytes_[at]} << 24 | uint32_t{bytes_[at + 1]} << 16 | uint32_t{bytes_[at + 2]} << 8 |
           bytes_[at + 3];
  }
  std::vector<uint8_t> bytes_;
  uint32_t width_ = 0, height_ = 0, bitsPerPixel_ = 0, bytesPerLine_ = 0;
  bool lsbFirst_ = true;
  size_t pixels_ = 0;
};

// "X=..", "Y=..", "WIDTH=.." of xdotool's geometry.
inline int GeometryValue(const std::string& text, const std::string& key) {
  const size_t at = text.find(key + "=");
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size() + 1);
}

// The program's window on the server: where xdotool found it (the geometry file its scripts write), and the
// screen inside it scaled by a whole factor.
class ServerWindow {
 public:
  ServerWindow(const std::string& geometryFile, int scale) : scale_(scale) {
    std::ifstream in(geometryFile);
    text_.assign(std::istreambuf_iterator<char>(in), {});
  }
  int Width() const { return GeometryValue(text_, "WIDTH"); }
  const std::string& Text() const { return text_; }
  // The screen point (x, y) as the server's picture shows it: the middle of its scaled pixel.
  Colour At(const XwdImage& image, int x, int y) const {
    return image.At(static_cast<uint32_t>(GeometryValue(text_, "X") + x * scale_ + scale_ / 2),
                    static_cast<uint32_t>(GeometryValue(text_, "Y") + y * scale_ + scale_ / 2));
  }

 private:
  std::string text_;
  int scale_;
};
