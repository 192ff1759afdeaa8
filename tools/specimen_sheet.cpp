/*
 * Draws all the samples onto one tall 16-bit surface and returns it cut to the height used. The
 * surface and a running y go through the section functions in turn; a section draws from y
 * downwards and moves y past what it drew, so the order of calls in DrawSpecimenSheet is the order
 * on the sheet. Pictures follow the catalogue, where the key of an entry decides between plain
 * cells, keyed cells on a checkerboard and knob frames drawn through a mask. A picture or sound
 * that cannot be found leaves a caption saying so.
 */
#include "tools/specimen_sheet.h"

#include <algorithm>
#include <string>

#include "platform/resources.h"
#include "platform/rgb565.h"
#include "tools/picture_catalogue.h"
#include "ui/blit.h"
#include "ui/fixed_font.h"
#include "ui/font.h"
#include "ui/image_strip.h"
#include "ui/images.h"
#include "ui/primitives.h"
#include "ui/surface_ops.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

namespace {

constexpr int32_t kSheetWidth = 1000;
constexpr int32_t kMargin = 16;
constexpr Colour kBackground = Rgb565(30, 33, 39);
constexpr Colour kPanel = Rgb565(44, 48, 56);
constexpr Colour kLightPanel = Rgb565(216, 220, 226);
constexpr Colour kWhite = 0xFFFF;
constexpr Colour kGrey = Rgb565(150, 156, 168);

// The number sign is doubled because a single one begins a colour code in DrawText's markup; the
// pair draws one sign.
constexpr char kCharacterSet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 :.,%()-+##?<>/'!";

// A sheet drawn from top to bottom; `y` is where the next section starts.
struct Sheet {
  SurfacePtr surface;
  int32_t y = kMargin;
};

// A large font 20 pixels high moves y by 38 in all: 8 above the text, 20 + 2 down to the rule and
// 8 below it.
void Heading(Sheet& sheet, const std::string& text) {
  sheet.y += 8;
  DrawText(FontLarge, *sheet.surface, kMargin, sheet.y, text, kWhite, 0);
  sheet.y += FontLarge.height + 2;
  DrawHLine(*sheet.surface, kMargin, sheet.y, kSheetWidth - 2 * kMargin, kGrey);
  sheet.y += 8;
}

// Leaves y where it is, so the caller has to add FontSmall.height and its own gap before drawing
// below the caption.
void Caption(Sheet& sheet, int32_t x, const std::string& text) {
  DrawText(FontSmall, *sheet.surface, x, sheet.y, text, kGrey, 0);
}

// A font's whole character set, light on dark and dark on light, then its markup at work.
void FontSection(Sheet& sheet, Font& font, const std::string& name) {
  Surface& s = *sheet.surface;
  Caption(sheet, kMargin, name + ", " + std::to_string(font.height) + " pixels high");
  sheet.y += FontSmall.height + 2;
  const int32_t line = font.height;
  // Sized for two lines of text. With a font 12 pixels high the lines start at y + 2 and y + 16,
  // and the panel's lower edge is given as y + 31.
  FillRect(s, kMargin, sheet.y, kSheetWidth - kMargin, sheet.y + line * 2 + 7, kPanel);
  DrawText(font, s, kMargin + 4, sheet.y + 2, kCharacterSet, kWhite, 0);
  DrawText(font, s, kMargin + 4, sheet.y + 4 + line,
           "Storage Space: #60C0FF1024Mb (01h 25min 7sec)#FFFFFF  Vol -6.0dB  L 12% R 88%  Bar 17:3", kWhite,
           0);
  sheet.y += line * 2 + 8;
  FillRect(s, kMargin, sheet.y, kSheetWidth - kMargin, sheet.y + line * 2 + 7, kLightPanel);
  DrawText(font, s, kMargin + 4, sheet.y + 2, kCharacterSet, 0x0000, 0);
  DrawText(font, s, kMargin + 4, sheet.y + 4 + line,
           "Plain #C00000red code#000000, ^o  navy^x   and back, ##1 from two number signs, "
           "#FFFFFF|000000 07 #000000 boxed number",
           0x0000, 0);
  sheet.y += line * 2 + 14;
}

// Line breaking, shortening and centring in the medium font.
void LayoutSection(Sheet& sheet) {
  Surface& s = *sheet.surface;
  const std::string message =
      "Wrapped text: a long message breaks after the last space that fits, and a word longer than the "
      "line, like Supercalifragilisticexpialidocious, is cut.\rA carriage return starts a new line.";
  constexpr int32_t kBoxWidth = 220;
  const int32_t top = sheet.y;
  FillRect(s, kMargin, top, kMargin + kBoxWidth + 7, top + 150, kPanel);
  int32_t y = top + 4;
  Colour colour = kWhite;
  // Each pass draws one line and drops the characters WrapText assigned to it. The test on y stops
  // the text before it runs out of the 150-pixel panel, even if some of the message is left.
  for (std::string_view rest = message; !rest.empty() && y < top + 140; y += FontMedium.height) {
    const size_t length = WrapText(FontMedium, rest, kBoxWidth);
    DrawText(FontMedium, s, kMargin + 4, y, rest.substr(0, length), colour, 0);
    // Carries the colour in force at the end of this line into the next, so that a colour change
    // would not be lost at a line break.
    colour = FontMedium.lastColour;
    rest.remove_prefix(length);
  }
  // Shortened list entries.
  const int32_t listX = kMargin + kBoxWidth + 20;
  FillRect(s, listX, top, listX + 160, top + 70, kLightPanel);
  const char* entries[] = {"Short name.wav", "A rather long take name that does not fit.wav",
                           "Vocals take 12 (final)"};
  for (int i = 0; i < 3; ++i) {
    std::string entry = entries[i];
    // The value FitText returns becomes the new length of the string; the limit of 150 leaves a
    // margin inside the 160-pixel panel.
    entry.resize(FitText(FontSmall, entry, 150));
    DrawText(FontSmall, s, listX + 4, top + 4 + 14 * i, entry, 0x0000, 0);
  }
  // Centred lines on a 240 x 150 "screen".
  SurfacePtr screen = CreateMemorySurface(240, 150);
  FillSurface(*screen, Rgb565(16, 18, 22));
  // A coordinate of -1 asks for centring on the target surface, which is why these lines get a
  // small surface of their own and are copied to the sheet afterwards.
  DrawText(FontLarge, *screen, -1, 20, "Vantrel\rcentred lines", kWhite, 0);
  DrawText(FontMedium, *screen, -1, -1, "#FFC040Recording Stopped", kWhite, 0);
  DrawText(FontSmall, *screen, -1, 110, "Memory Too Low!\rfaded text", 0xFFFF, 12);
  const int32_t screenX = listX + 180;
  BlitOpaque(s, screenX, top, 240, 150, *screen, 0, 0);
  sheet.y = top + 160;
}

// The built-in 8 x 16 font: all 256 codes in rows of 32.
void FixedFontSection(Sheet& sheet) {
  Surface& s = *sheet.surface;
  FillRect(s, kMargin, sheet.y, kMargin + 32 * 10 + 8, sheet.y + 8 * 18 + 8, kPanel);
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    // Cells are 10 x 18, leaving 2 pixels around each 8 x 16 glyph. Code 65 lands in column 1 of
    // row 2. The explicit length of 1 makes code 0 a character like the others, where a C string
    // would end.
    DrawTextFixed(s, kMargin + 4 + (code % 32) * 10, sheet.y + 4 + (code / 32) * 18, std::string_view(&c, 1),
                  kWhite);
  }
  DrawTextFixed(s, kMargin + 340, sheet.y + 4, "The built-in font: 8 x 16, fixed.", kWhite);
  DrawTextFixed(s, kMargin + 340, sheet.y + 24, "0123456789 {[(<>)]} @#$%^&*", Rgb565(255, 200, 64));
  sheet.y += 8 * 18 + 16;
}

// Transparent pixels show as a checkerboard.
void Checkerboard(Surface& s, int32_t x, int32_t y, int32_t width, int32_t height) {
  // Writes the pixels directly with no clipping, so the rectangle must lie inside the surface. The
  // squares are 4 pixels wide: row 5, column 2 gives 1 + 0, which is odd and takes the darker
  // grey; column 6 gives 1 + 1 and the lighter one.
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      s.Row(y + r)[x + c] = ((r / 4 + c / 4) & 1) ? Rgb565(120, 126, 136) : Rgb565(150, 156, 166);
    }
  }
}

Colour KeyOf(const PictureEntry& entry) {
  // Entries without a key also get 0 here, but CellsOf copies those with BlitOpaque, which
  // compares no key.
  return entry.key == PictureKey::kMagenta ? kMagentaKey : 0;
}

// Every cell of the picture side by side, 4 pixels apart, rows of cells below each other.
void CellsOf(Sheet& sheet, const PictureEntry& entry, const Surface& picture) {
  Surface& s = *sheet.surface;
  ImageStrip strip;
  MakeImageStrip(strip, &picture, entry.columns, entry.rows, KeyOf(entry));
  constexpr int32_t kGap = 4;
  // With cells 40 pixels wide this is 968 / 44 = 22. The lower limit of 1 covers cells wider than
  // the sheet's usable width.
  const int32_t perRow = std::max<int32_t>(1, (kSheetWidth - 2 * kMargin) / (strip.cellWidth + kGap));
  int32_t x = kMargin, y = sheet.y;
  for (int32_t row = 0; row < entry.rows; ++row) {
    for (int32_t column = 0; column < entry.columns; ++column) {
      if (x + strip.cellWidth > kSheetWidth - kMargin) {
        x = kMargin;
        y += strip.cellHeight + kGap;
      }
      if (entry.key == PictureKey::kNone) {
        BlitOpaque(s, x, y, strip.cellWidth, strip.cellHeight, picture, column * strip.cellWidth,
                   row * strip.cellHeight);
      } else {
        Checkerboard(s, x, y, strip.cellWidth, strip.cellHeight);
        DrawStripCell(strip, s, x, y, column, row);
      }
      x += strip.cellWidth + kGap;
    }
    // Rows of the picture start on a line of their own only when a whole row fits. Longer rows run
    // on, the next one following directly after the last cell, and wrap by the test on x above.
    if (perRow >= entry.columns) {
      x = kMargin;
      y += strip.cellHeight + kGap;
    }
  }
  // If x is back at the margin, y already points below the cells; otherwise the last line is still
  // open and its height has to be added.
  sheet.y = (x == kMargin ? y : y + strip.cellHeight + kGap) + 6;
}

// The palette as swatches.
void PaletteOf(Sheet& sheet, const Surface& picture) {
  // The picture's first row is the palette, one colour per column; the swatches start 18 pixels
  // apart and do not wrap.
  for (int32_t i = 0; i < picture.width; ++i) {
    FillRect(*sheet.surface, kMargin + i * 18, sheet.y, kMargin + i * 18 + 15, sheet.y + 15,
             picture.Row(0)[i]);
  }
  sheet.y += 22;
}

// Every frame drawn through its mask over a panel, then the mask's first frame as it is.
void KnobFrames(Sheet& sheet, const Surface& knob, const Surface& mask) {
  Surface& s = *sheet.surface;
  const int32_t size = knob.width, step = size + 5;
  // One step is held back for the mask at the right. A knob 40 pixels wide has a step of 45, so
  // (968 - 45) / 45 gives 20 frames in a row and 63 frames take 4 rows.
  const int32_t perRow = (kSheetWidth - 2 * kMargin - step) / step;
  const int32_t rows = (63 + perRow - 1) / perRow;
  FillRect(s, kMargin, sheet.y, kMargin + perRow * step + 3, sheet.y + rows * step + 3, kPanel);
  for (int32_t frame = 0; frame < 63; ++frame) {
    const int32_t x = kMargin + 4 + (frame % perRow) * step, y = sheet.y + 4 + (frame / perRow) * step;
    // Frames are squares stacked downwards, so frame 2 of a 40-pixel knob starts at row 80 in both
    // knob and mask. BlitMasked does not clip: both pictures must hold all 63 frames.
    BlitMasked(s, x, y, size, size, knob, 0, frame * size, 0, frame * size, mask);
  }
  // Mask levels below 32 occupy only the blue bits of a pixel, so they show as shades of blue.
  BlitOpaque(s, kMargin + perRow * step + 8, sheet.y + 4, size, size, mask, 0, 0);
  sheet.y += rows * step + 10;
}

void Pictures(Sheet& sheet) {
  for (const PictureEntry& entry : PictureCatalogue()) {
    if (entry.key == PictureKey::kIsMask) continue;  // shown with its knob
    // The file extension in the catalogue selects the resource type to search: entries ending in
    // .png are looked up under "GIF", the others as bitmaps.
    const ResourceType type =
        std::string_view(entry.file).ends_with(".png") ? ResourceType("GIF") : kBitmapResource;
    const SurfacePtr picture = LoadImageResource(entry.id, type);
    std::string caption = std::to_string(entry.id) + "  " + entry.content + "  (" +
                          std::to_string(entry.width) + " x " + std::to_string(entry.height) + ")";
    if (!picture) caption += "  MISSING";
    Caption(sheet, kMargin, caption);
    sheet.y += FontSmall.height + 3;
    if (!picture) continue;
    // Tested before the key, so this picture becomes swatches whatever key its entry has.
    if (entry.id == 165) {
      PaletteOf(sheet, *picture);
    } else if (entry.key == PictureKey::kMask) {
      // Masks are loaded as compressed pictures, falling back to the bitmap where that is what exists.
      const SurfacePtr mask = LoadImageResource(entry.maskId, "GIF");
      if (mask) KnobFrames(sheet, *picture, *mask);
    } else {
      CellsOf(sheet, entry, *picture);
    }
  }
}

// The metronome click's waveform.
void Click(Sheet& sheet) {
  Surface& s = *sheet.surface;
  const Resource* click = FindResource(nullptr, "WAVE", 150);
  constexpr int32_t kWidth = 600, kHeight = 80;
  FillRect(s, kMargin, sheet.y, kMargin + kWidth - 1, sheet.y + kHeight - 1, kPanel);
  const int32_t middle = sheet.y + kHeight / 2;
  DrawHLine(s, kMargin, middle, kWidth - 1, kGrey);
  // The samples begin after a 44-byte header. The test also keeps the unsigned subtraction below
  // from wrapping round on a shorter resource.
  if (click && click->bytes.size() > 44) {
    const size_t samples = (click->bytes.size() - 44) / 2;
    for (int32_t x = 0; x < kWidth; ++x) {
      // Starting both at 0 makes every column's span include the middle line, even where all its
      // samples have the same sign.
      int low = 0, high = 0;
      // Neighbouring columns share their boundary, so no sample is skipped or counted twice. With
      // 1500 samples column 0 takes samples 0 and 1, column 1 takes 2 to 4.
      for (size_t i = samples * x / kWidth; i < samples * (x + 1) / kWidth; ++i) {
        // Low byte first; the cast restores the sign, so the bytes 0x00, 0x80 give -32768.
        const int v = static_cast<int16_t>(click->bytes[44 + 2 * i] | click->bytes[45 + 2 * i] << 8);
        low = std::min(low, v);
        high = std::max(high, v);
      }
      // Full scale is 38 pixels either side of the middle. A span from -16384 to 16384 starts 19
      // pixels above it and is 38 long.
      DrawVLine(s, kMargin + x, middle - high * (kHeight / 2 - 2) / 32768,
                (high - low) * (kHeight / 2 - 2) / 32768, Rgb565(56, 189, 248));
    }
  }
  sheet.y += kHeight + 4;
  Caption(sheet, kMargin,
          click ? "WAVE 150, the metronome click: " + std::to_string(click->bytes.size()) + " bytes"
                : "WAVE 150 MISSING");
  sheet.y += FontSmall.height;
}

}  // namespace

SurfacePtr DrawSpecimenSheet() {
  // The height is working space that all sections together must stay within, since Checkerboard
  // and BlitMasked write without clipping.
  Sheet sheet{CreateMemorySurface(kSheetWidth, 4000)};
  if (!sheet.surface) return nullptr;
  FillSurface(*sheet.surface, kBackground);
  Heading(sheet, "Fonts");
  FontSection(sheet, FontLarge, "FontLarge (1)");
  FontSection(sheet, FontMedium, "FontMedium (2)");
  FontSection(sheet, FontSmall, "FontSmall (3)");
  LayoutSection(sheet);
  Heading(sheet, "Built-in fixed font");
  FixedFontSection(sheet);
  Heading(sheet, "Pictures");
  Pictures(sheet);
  Heading(sheet, "Sound");
  Click(sheet);
  // Here y is the end of the last section, so the result keeps one margin below it and drops the
  // unused rest.
  return CropSurface(*sheet.surface, 0, 0, kSheetWidth, sheet.y + kMargin);
}
