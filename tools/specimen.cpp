// Draws every font, with markup samples, and every picture and sound of the program's resources onto one
// sheet:  specimen OUTPUT.png [SCALE]
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tools/picture_files.h"
#include "tools/specimen_sheet.h"
#include "ui/font.h"
#include "ui/lookup_tables.h"
#include "ui/surface_ops.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: specimen OUTPUT.png [SCALE]\n");
    return 2;
  }
  const int scale = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 8) : 1;
  BuildLookupTables();
  if (!LoadFonts()) {
    std::fprintf(stderr, "specimen: the fonts do not load\n");
    return 1;
  }
  SurfacePtr sheet = DrawSpecimenSheet();
  ReleaseFonts();
  if (!sheet) return 1;
  if (scale > 1) sheet = CloneSurface(*sheet, sheet->width * scale, sheet->height * scale);
  return sheet && SavePng(*sheet, argv[1]) ? 0 : 1;
}
