// Rasterises the three SYSFONT fonts from DejaVu Sans and the built-in 8 x 16 font from DejaVu Sans Mono:
//   generate_fonts ASSETS_FOLDER UI_FOLDER [TRUETYPE_FOLDER]
// writes ASSETS_FOLDER/fonts/font_{large,medium,small}.sysfont and UI_FOLDER/fixed_font_table.cpp.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rgb565.h"
#include "platform/surface.h"
#include "tools/picture_files.h"

namespace {

// The glyph order of every font; the small font adds a backslash after "/" and the brackets at the end.
constexpr char kOrder[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 0123456789:.,%()-+#?<>/'!";
constexpr char kSmallOrder[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 0123456789:.,%()-+#?<>/\\'![]";

struct FontPlan {
  const char* file;
  int height;
  int pixelSize;  // the em size DejaVu Sans is rendered at
  const char* order;
  std::vector<int> advances;  // in glyph order
};

const FontPlan kFonts[] = {
    {"font_large.sysfont",
     25,
     18,
     kOrder,
     {13, 13, 13, 14, 12, 11, 14, 14, 8,  9,  12, 10, 16, 14, 15,
      12, 15, 13, 12, 12, 14, 13, 19, 12, 12, 12,  // A-Z
      11, 12, 10, 12, 11, 7,  12, 12, 5,  6,  10, 5,  18, 12, 11,
      12, 12, 8,  9,  7,  12, 10, 16, 10, 10, 9,                    // a-z
      7,  11, 11, 11, 11, 11, 11, 11, 11, 11, 11,                   // space 0-9
      7,  6,  6,  21, 8,  8,  8,  15, 15, 10, 15, 15, 8,  4,  7}},  // :.,%()-+#?<>/'!
    {"font_medium.sysfont", 16, 12, kOrder, {8, 7, 8,  8, 7, 7, 8,  8, 4,  5, 7, 6, 10, 8, 9, 7, 9, 8, 8,  8,
                                             8, 8, 12, 8, 7, 7, 7,  7, 6,  7, 7, 4, 7,  7, 3, 4, 6, 3, 11, 7,
                                             7, 7, 7,  5, 6, 4, 7,  6, 10, 6, 6, 6, 4,  7, 7, 7, 7, 7, 7,  7,
                                             7, 7, 7,  5, 4, 4, 12, 5, 5,  5, 8, 9, 6,  9, 9, 5, 3, 4}},
    {"font_small.sysfont",
     11,
     9,
     kSmallOrder,
     {7, 7, 7, 7, 6, 6, 7, 7, 2, 5, 6, 5, 9, 7, 7, 7, 7, 7, 6, 6, 6, 6, 8, 6, 6, 6, 5,
      5, 5, 5, 5, 3, 5, 5, 2, 2, 5, 2, 8, 5, 6, 5, 5, 3, 5, 3, 5, 5, 6, 4, 4, 4, 2, 5,
      3, 5, 5, 5, 5, 5, 5, 5, 5, 2, 2, 2, 7, 3, 3, 3, 4, 6, 5, 5, 5, 3, 3, 2, 2, 3, 3}},  // ... / \ ' ! [ ]
};

// Coverage 0..255 as a grey whose RGB565 form has the coverage level 0..31 in its low five bits.
Colour CoverageGrey(int coverage) {
  const int level = (coverage * 31 + 127) / 255;
  return Rgb565(static_cast<uint8_t>(level * 8), static_cast<uint8_t>(level * 8),
                static_cast<uint8_t>(level * 8));
}

// Stems snapped to whole pixels both ways, which keeps the small sizes crisp.
constexpr FT_Int32 kHinting = FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT;

bool LoadGlyph(FT_Face face, char c, FT_Int32 flags) {
  return FT_Load_Char(face, static_cast<unsigned char>(c), flags | FT_LOAD_RENDER) == 0;
}

// Draws the rendered glyph into its cell [cellX, cellX + width) with the baseline on row `baseline`: the ink
// centred in all but the cell's last column, which keeps the characters apart, unless it needs that too.
void PlaceGlyph(const FT_GlyphSlot slot, Surface& image, int cellX, int width, int baseline) {
  const FT_Bitmap& bitmap = slot->bitmap;
  const int inkWidth = static_cast<int>(bitmap.width);
  const int x = std::max(0, (width - 1 - inkWidth) / 2);
  const int top = baseline - slot->bitmap_top;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    const int y = top + row;
    if (y < 0 || y >= image.height) continue;
    const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
    for (int column = 0; column < inkWidth && x + column < width; ++column) {
      const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
      const int coverage = mono ? ((line[column >> 3] >> (7 - (column & 7))) & 1) * 255 : line[column];
      if (coverage) image.Row(y)[cellX + x + column] = CoverageGrey(coverage);
    }
  }
}

// Renders `c` at the plan's size, squeezed horizontally when its ink would not fit its cell.
bool RenderGlyph(FT_Face face, char c, int pixelSize, int width, FT_Int32 flags) {
  FT_Set_Pixel_Sizes(face, 0, pixelSize);
  for (FT_Fixed squeeze = 0x10000; squeeze >= 0x8000; squeeze -= 0x800) {
    FT_Matrix matrix{squeeze, 0, 0, 0x10000};
    FT_Set_Transform(face, &matrix, nullptr);
    if (!LoadGlyph(face, c, flags)) return false;
    if (static_cast<int>(face->glyph->bitmap.width) <= width) break;
  }
  FT_Set_Transform(face, nullptr, nullptr);
  return true;
}

bool WriteSysFont(FT_Face face, const FontPlan& plan, const std::string& path) {
  int totalWidth = 0;
  for (const int advance : plan.advances) totalWidth += advance;
  SurfacePtr image = CreateMemorySurface(totalWidth, plan.height);
  // Capitals sit centred on the line.
  const int capHeight = static_cast<int>(std::lround(0.729 * plan.pixelSize));
  const int baseline = (plan.height + capHeight) / 2;
  int cellX = 0;
  const std::string order = plan.order;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] != ' ') {
      if (!RenderGlyph(face, order[i], plan.pixelSize, plan.advances[i], kHinting)) return false;
      PlaceGlyph(face->glyph, *image, cellX, plan.advances[i], baseline);
    }
    cellX += plan.advances[i];
  }
  const std::vector<uint8_t> bmp = EncodeBmp(*image);
  std::vector<uint8_t> font(4);
  const auto tableOffset = static_cast<uint32_t>(4 + bmp.size());
  for (int b = 0; b < 4; ++b) font[b] = static_cast<uint8_t>(tableOffset >> (8 * b));
  font.insert(font.end(), bmp.begin(), bmp.end());
  font.push_back(static_cast<uint8_t>(order.size()));
  font.push_back(static_cast<uint8_t>(plan.height));
  for (size_t i = 0; i < order.size(); ++i) {
    font.push_back(static_cast<uint8_t>(order[i]));
    font.push_back(static_cast<uint8_t>(plan.advances[i]));
  }
  return WriteFileBytes(path, font);
}

// The printable characters 32..126 in 8 x 16 cells, one bit per pixel; every other code stays blank.
bool WriteFixedFont(FT_Face face, const std::string& path) {
  constexpr int kFixedSize = 13, kBaseline = 12;
  std::vector<uint8_t> table(4096, 0);
  for (int code = 33; code < 127; ++code) {
    if (!RenderGlyph(face, static_cast<char>(code), kFixedSize, 8, FT_LOAD_TARGET_MONO)) return false;
    SurfacePtr cell = CreateMemorySurface(8, 16);
    PlaceGlyph(face->glyph, *cell, 0, 8, kBaseline);
    for (int row = 0; row < 16; ++row) {
      for (int x = 0; x < 8; ++x) {
        if (cell->Row(row)[x]) table[code * 16 + row] |= static_cast<uint8_t>(0x80 >> x);
      }
    }
  }
  std::ofstream out(path);
  out << "// Generated by tools/generate_fonts from DejaVu Sans Mono; do not edit.\n"
         "#include \"ui/fixed_font.h\"\n\n"
         "// 16 rows per character code, top first; bit 7 is the leftmost pixel.\n"
         "// clang-format off\n"
         "const uint8_t kFixedFont[4096] = {\n";
  for (int code = 0; code < 256; ++code) {
    out << "   ";
    for (int row = 0; row < 16; ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " 0x%02X,", table[code * 16 + row]);
      out << hex;
    }
    out << "  // " << code << '\n';
  }
  out << "};\n// clang-format on\n";
  return out.good();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: generate_fonts ASSETS_FOLDER UI_FOLDER [TRUETYPE_FOLDER]\n");
    return 2;
  }
  const std::string assets = argv[1], ui = argv[2];
  const std::string truetype = argc > 3 ? argv[3] : "/usr/share/fonts/truetype/dejavu";
  FT_Library library;
  FT_Face sans, mono;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, (truetype + "/DejaVuSans.ttf").c_str(), 0, &sans) ||
      FT_New_Face(library, (truetype + "/DejaVuSansMono.ttf").c_str(), 0, &mono)) {
    std::fprintf(stderr, "generate_fonts: cannot open DejaVu Sans and DejaVu Sans Mono in %s\n",
                 truetype.c_str());
    return 1;
  }
  bool ok = true;
  for (const FontPlan& plan : kFonts) ok = WriteSysFont(sans, plan, assets + "/fonts/" + plan.file) && ok;
  ok = WriteFixedFont(mono, ui + "/fixed_font_table.cpp") && ok;
  FT_Done_Face(sans);
  FT_Done_Face(mono);
  FT_Done_FreeType(library);
  return ok ? 0 : 1;
}
