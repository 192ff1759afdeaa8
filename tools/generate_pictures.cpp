// Draws every picture of the program's resources:  generate_pictures ASSETS_FOLDER
// writes ASSETS_FOLDER/pictures/*. Labels use the fonts in ASSETS_FOLDER/fonts.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "tools/picture_catalogue.h"
#include "tools/picture_files.h"
#include "tools/pictures.h"
#include "ui/font.h"
#include "ui/lookup_tables.h"

namespace {

// A file that cannot be opened gives an empty vector without any message here, since a stream
// iterator over an unopened file is already at its end.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The size test must come first: without it the subtraction would wrap around for a text shorter
// than the ending.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_pictures ASSETS_FOLDER\n");
    return 2;
  }
  const std::string assets = argv[1];
  BuildLookupTables();
  const std::vector<uint8_t> fontFiles[] = {ReadFileBytes(assets + "/fonts/font_large.sysfont"),
                                            ReadFileBytes(assets + "/fonts/font_medium.sysfont"),
                                            ReadFileBytes(assets + "/fonts/font_small.sysfont")};
  // The numbers 1, 2 and 3 are the ones LoadFont asks for below, so large, medium and small have
  // to keep this pairing.
  const Resource fonts[] = {
      {"SYSFONT", 1, fontFiles[0]}, {"SYSFONT", 2, fontFiles[1]}, {"SYSFONT", 3, fontFiles[2]}};
  const ResourceModule module{fonts};
  if (!LoadFont(FontLarge, &module, 1) || !LoadFont(FontMedium, &module, 2) ||
      !LoadFont(FontSmall, &module, 3)) {
    std::fprintf(stderr, "generate_pictures: cannot load the fonts of %s/fonts\n", assets.c_str());
    return 1;
  }
  bool ok = true;
  for (const PictureEntry& entry : PictureCatalogue()) {
    const SurfacePtr picture = DrawPicture(entry);
    // The null test covers an id that DrawPicture has no case for. One bad picture does not stop
    // the run: the others are still written, and the exit status becomes 1.
    if (!picture || picture->width != entry.width || picture->height != entry.height) {
      std::fprintf(stderr, "generate_pictures: picture %d has the wrong size\n", entry.id);
      ok = false;
      continue;
    }
    const std::string path = assets + "/pictures/" + entry.file;
    // The save stands left of && so that it still runs after an earlier failure.
    ok = (EndsWith(path, ".bmp") ? SaveBmp(*picture, path) : SavePng(*picture, path)) && ok;
  }
  ReleaseFonts();
  return ok ? 0 : 1;
}
