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

int Coverage(const FT_Bitmap& bitmap, int row, int column) {
  const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return ((line[column >> 3] >> (7 - (column & 7))) & 1) * 255;
  return line[column];
}

// A run of adjacent columns of a rendered bitmap.
struct Columns {
  int first = 0, count = 0;
};

// The columns that hold any coverage: the bitmap's box can be wider than its ink.
Columns InkColumns(const FT_Bitmap& bitmap) {
  int first = static_cast<int>(bitmap.width), last = -1;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
      if (Coverage(bitmap, row, column) == 0) continue;
      first = std::min(first, column);
      last = std::max(last, column);
    }
  }
  return last < first ? Columns{} : Columns{first, last - first + 1};
}

// Draws the rendered glyph into its cell [cellX, cellX + width) with the bitmap's first column at `left`
// (negative when blank columns of the bitmap lie before the cell) and the baseline on row `baseline`;
// whatever falls outside the cell is cut off.
void PlaceGlyph(const FT_GlyphSlot slot, Surface& image, int cellX, int left, int width, int baseline) {
  const FT_Bitmap& bitmap = slot->bitmap;
  const int top = baseline - slot->bitmap_top;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    const int y = top + row;
    if (y < 0 || y >= image.height) continue;
    for (int column = std::max(0, -left); column < static_cast<int>(bitmap.width) && left + column < width;
         ++column) {
      const int coverage = Coverage(bitmap, row, column);
      if (coverage) image.Row(y)[cellX + left + column] = CoverageGrey(coverage);
    }
  }
}

// Renders `c` at the font's pixel height, narrowed horizontally while its ink is wider than `maxInk` columns.
// Narrowing the em rather than squeezing the rendered outline keeps the hinter's grip on the stems; it stops
// at half the width, past which the stems blur. False when FreeType cannot render the glyph.
bool RenderGlyph(FT_Face face, char c, int pixelSize, int maxInk, FT_Int32 flags) {
  constexpr FT_F26Dot6 kStep = 4;  // 1/16 pixel
  const FT_F26Dot6 height = pixelSize * 64;
  for (FT_F26Dot6 emWidth = height; emWidth >= height / 2; emWidth -= kStep) {
    FT_Set_Char_Size(face, emWidth, height, 72, 72);
    if (!LoadGlyph(face, c, flags)) return false;
    if (InkColumns(face->glyph->bitmap).count <= maxInk) break;
  }
  return true;
}

// The part of a glyph's side bearings, in its design, that lies on its left: 0 .. 1.
double LeftBearingShare(FT_Face face, char c) {
  if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_NO_SCALE) != 0) return 0.5;
  const FT_Glyph_Metrics& design = face->glyph->metrics;
  const double left = std::max<FT_Pos>(0, design.horiBearingX);
  const double right = std::max<FT_Pos>(0, design.horiAdvance - design.horiBearingX - design.width);
  return left + right > 0 ? left / (left + right) : 0.5;
}

// Renders a glyph of a proportional font and draws it into its cell of `width` columns. Its ink leaves the
// cell's last column blank, so that neighbouring glyphs never touch and a space always shows; only a glyph
// too wide for that even at half width fills the whole cell. Any other spare columns go to either side of
// the ink as the design's side bearings share theirs.
bool DrawProportionalGlyph(FT_Face face, char c, int pixelSize, Surface& image, int cellX, int width,
                           int baseline) {
  const double leftShare = LeftBearingShare(face, c);
  if (!RenderGlyph(face, c, pixelSize, width - 1, kHinting)) return false;
  if (InkColumns(face->glyph->bitmap).count >= width && !RenderGlyph(face, c, pixelSize, width, kHinting))
    return false;
  const Columns ink = InkColumns(face->glyph->bitmap);
  const int spare = std::max(0, width - 1 - ink.count);
  const auto inkLeft = static_cast<int>(std::ceil(spare * leftShare - 0.5));  // nearest, halves to the left
  PlaceGlyph(face->glyph, image, cellX, inkLeft - ink.first, width, baseline);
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
      if (!DrawProportionalGlyph(face, order[i], plan.pixelSize, *image, cellX, plan.advances[i], baseline))
        return false;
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
    // The bitmap centred in the first seven columns, as a text-mode font leaves the eighth for the gap.
    const int left = std::max(0, (7 - static_cast<int>(face->glyph->bitmap.width)) / 2);
    PlaceGlyph(face->glyph, *cell, 0, left, 8, kBaseline);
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
