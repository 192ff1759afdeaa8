// Draws the program's icon and the icons of its two file types at the sizes of the desktop's icon theme:
//   generate_icons ASSETS_FOLDER
// writes ASSETS_FOLDER/icons/hicolor/NxN/apps/vantrel.png and
// .../mimetypes/application-x-vt{project,bundle}.png.
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tools/canvas.h"
#include "tools/interface_style.h"
#include "tools/picture_files.h"
#include "tools/pictures.h"
#include "ui/lookup_tables.h"

using namespace style;

namespace {

constexpr int32_t kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The program's icon: the mark filling the square.
bool WriteProgramIcon(int32_t size, const std::string& path) {
  const auto s = static_cast<float>(size);
  // Pixels on the edge take the border's colour, not a dark fringe, and get their share as opacity.
  SurfacePtr icon = FilledSurface(size, size, kAccentDeep);
  DrawMark(*icon, 0, 0, s);
  return SavePngWithAlpha(*icon, MarkOutline(0, 0, s), path);
}

// A file's icon: a light page with a folded corner carrying the mark; a bundle's page has a second page
// behind it, as the bundle carries the project and its clips together.
bool WriteDocumentIcon(int32_t size, bool bundle, const std::string& path) {
  const auto s = static_cast<float>(size);
  const float left = s * (bundle ? 0.2f : 0.16f), top = s * 0.04f, right = s * (bundle ? 0.88f : 0.84f);
  const float bottom = s * (bundle ? 0.9f : 0.96f), fold = s * 0.2f, radius = s * 0.05f;
  const Shape page = Minus(RoundedRect(left, top, right, bottom, radius),
                           Polygon({{right - fold, top}, {right + 1, top}, {right + 1, top + fold + 1}}));
  const Shape corner = Polygon({{right - fold, top}, {right, top + fold}, {right - fold, top + fold}});
  Shape silhouette = Union(page, corner);
  SurfacePtr icon = FilledSurface(size, size, kIconDim);
  if (bundle) {
    const float shift = s * 0.08f;
    const Shape behind = RoundedRect(left - shift, top + shift, right - shift, bottom + shift, radius);
    Fill(*icon, behind, VerticalGradient(top, kIcon, bottom, kIconDim));
    silhouette = Union(silhouette, behind);
  }
  Fill(*icon, page, VerticalGradient(top, kWhite, bottom, kLightMatte));
  Fill(*icon, corner, kIconDim);
  const float mark = (right - left) * 0.62f;
  DrawMark(*icon, (left + right - mark) / 2, bottom - mark - s * 0.1f, mark);
  return SavePngWithAlpha(*icon, silhouette, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_icons ASSETS_FOLDER\n");
    return 2;
  }
  BuildLookupTables();
  bool ok = true;
  for (int32_t size : kSizes) {
    const std::string folder =
        std::string(argv[1]) + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size);
    if (!MakeFolders(folder + "/apps") || !MakeFolders(folder + "/mimetypes")) {
      std::fprintf(stderr, "generate_icons: cannot make %s\n", folder.c_str());
      return 1;
    }
    ok = WriteProgramIcon(size, folder + "/apps/vantrel.png") && ok;
    ok = WriteDocumentIcon(size, false, folder + "/mimetypes/application-x-vtproject.png") && ok;
    ok = WriteDocumentIcon(size, true, folder + "/mimetypes/application-x-vtbundle.png") && ok;
  }
  return ok ? 0 : 1;
}
