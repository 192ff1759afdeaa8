/*
 * Turns surfaces into BMP and PNG files. A BMP is first built whole in memory, where the number of
 * distinct colours decides between palette indices and direct colour, and is then written in one
 * go. PNG pixels are expanded to bytes and handed to stb, with a fourth byte for opacity when a
 * silhouette is given. Both ways report a failed write on stderr and return false.
 */
#include "tools/picture_files.h"

#include <cstdio>
#include <map>

#include <stb/stb_image_write.h>

#include "ui/surface_ops.h"

namespace {

// BMP numbers are stored low byte first: 0x1234 becomes 34 12. Put32 relies on this order and
// writes its low half first.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Palette indices of every colour, or empty when there are more than 256.
std::map<Colour, uint8_t> PaletteOf(const Surface& surface) {
  std::map<Colour, uint8_t> palette;
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) {
      const Colour c = surface.Row(y)[x];
      if (palette.count(c)) continue;
      // Tested only for a colour not yet known, so exactly 256 colours still fit, with indices 0
      // to 255; the 257th gives up.
      if (palette.size() == 256) return {};
      palette.emplace(c, static_cast<uint8_t>(palette.size()));
    }
  }
  return palette;
}

// BMP stores blue first, in palette entries and 24-bit pixels alike.
void PutBgr(std::vector<uint8_t>& out, Colour colour) {
  const Rgb rgb = ColourToRGB(colour);
  out.push_back(rgb.blue);
  out.push_back(rgb.green);
  out.push_back(rgb.red);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Surface& surface) {
  const std::map<Colour, uint8_t> palette = PaletteOf(surface);
  const uint32_t bits = palette.empty() ? 24 : 8;
  // BMP rows are padded to a multiple of four bytes: 45 pixels at 24 bits take 135 bytes, rounded
  // up to 136.
  const uint32_t rowBytes = (surface.width * bits / 8 + 3) & ~3u;
  const uint32_t paletteBytes = static_cast<uint32_t>(palette.size()) * 4;
  // The file header takes 14 bytes and the info header 40, so with three colours the pixels start
  // at 14 + 40 + 12 = 66.
  const uint32_t dataOffset = 14 + 40 + paletteBytes;
  const uint32_t fileSize = dataOffset + rowBytes * surface.height;
  std::vector<uint8_t> out;
  out.reserve(fileSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, fileSize);
  Put32(out, 0);
  Put32(out, dataOffset);
  Put32(out, 40);
  Put32(out, surface.width);
  Put32(out, surface.height);  // positive: rows are stored bottom-up
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);  // no compression
  Put32(out, rowBytes * surface.height);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, static_cast<uint32_t>(palette.size()));
  Put32(out, 0);
  // The map is sorted by colour, but the file needs its palette in index order, or the pixels
  // would point at wrong entries.
  std::vector<Colour> byIndex(palette.size());
  for (const auto& [colour, index] : palette) byIndex[index] = colour;
  for (const Colour colour : byIndex) {
    PutBgr(out, colour);
    out.push_back(0);
  }
  for (int32_t y = surface.height - 1; y >= 0; --y) {
    const size_t rowStart = out.size();
    for (int32_t x = 0; x < surface.width; ++x) {
      const Colour c = surface.Row(y)[x];
      if (palette.empty()) {
        PutBgr(out, c);
      } else {
        out.push_back(palette.at(c));
      }
    }
    // Fills the row up to rowBytes with zeros, which keeps the sizes written in the header true.
    out.resize(rowStart + rowBytes, 0);
  }
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed write.
  if (file && std::fclose(file) != 0) written = false;
  if (!written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return written;
}

bool SaveBmp(const Surface& surface, const std::string& path) {
  return WriteFileBytes(path, EncodeBmp(surface));
}

namespace {

// RGB pixels, with an opacity from the silhouette's coverage when there is one.
bool WritePng(const Surface& surface, const Shape* silhouette, const std::string& path) {
  const int channels = silhouette ? 4 : 3;
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(surface.width) * surface.height * channels);
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) {
      const Rgb c = ColourToRGB(surface.Row(y)[x]);
      pixels.insert(pixels.end(), {c.red, c.green, c.blue});
      // Adding 0.5 rounds to the nearest level: a coverage of 0.5 gives 128.
      if (silhouette) pixels.push_back(static_cast<uint8_t>(Coverage(*silhouette, x, y) * 255.0f + 0.5f));
    }
  }
  if (stbi_write_png(path.c_str(), surface.width, surface.height, channels, pixels.data(),
                     surface.width * channels))
    return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

bool SavePng(const Surface& surface, const std::string& path) {
  return WritePng(surface, nullptr, path);
}

bool SavePngWithAlpha(const Surface& surface, const Shape& silhouette, const std::string& path) {
  return WritePng(surface, &silhouette, path);
}
