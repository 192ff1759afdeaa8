/*
 * Keeps two memory surfaces: drawing goes into the back buffer, and presenting copies it whole
 * into a second one, so a saved picture shows the last presented frame even while the next is half
 * drawn.
 */
#include "platform/headless_display.h"

#include <cstring>
#include <vector>

#include <stb/stb_image_write.h>

HeadlessDisplay::HeadlessDisplay(int32_t width, int32_t height, TimeSource& time)
    : backBuffer_(CreateMemorySurface(width, height)),
      shown_(CreateMemorySurface(width, height)),
      time_(time) {}

void HeadlessDisplay::Present(int) {
  if (!backBuffer_ || !shown_) return;
  std::memcpy(shown_->pixels, backBuffer_->pixels, backBuffer_->Bytes());
  ++presents_;
}

bool HeadlessDisplay::SavePng(const std::string& path, int32_t scale) const {
  if (!shown_ || scale < 1) return false;
  const int32_t width = shown_->width * scale, height = shown_->height * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  uint8_t* out = rgb.data();
  for (int32_t y = 0; y < height; ++y) {
    const Colour* row = shown_->Row(y / scale);
    for (int32_t x = 0; x < width; ++x) {
      // Shifts the 5-6-5 bits up to bytes and leaves the low bits zero, so 0xFFFF comes out as
      // 248, 252, 248.
      const Colour c = row[x / scale];
      *out++ = static_cast<uint8_t>((c >> 8) & 0xF8);
      *out++ = static_cast<uint8_t>((c >> 3) & 0xFC);
      *out++ = static_cast<uint8_t>((c & 31) << 3);
    }
  }
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
