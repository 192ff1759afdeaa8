// The desktop entry and the shared-MIME package that an installation puts in PREFIX/share:
//   write_desktop_files SHARE_FOLDER
// writes SHARE_FOLDER/applications/vantrel.desktop and SHARE_FOLDER/mime/packages/vantrel.xml. They are the
// files the program writes for its user when run from the build tree, with the installed command.
#include <cstdio>
#include <string>

#include "app/file_types.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  if (MakeFolders(std::string(FolderOf(path)))) {
    AtomicFileWriter writer(path);
    if (writer.Write(text.data(), text.size()) && writer.Commit()) return true;
  }
  std::fprintf(stderr, "write_desktop_files: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_desktop_files SHARE_FOLDER\n");
    return 2;
  }
  const std::string share = argv[1];
  const bool desktop = WriteText(JoinPath(share, "applications/vantrel.desktop"),
                                 DesktopEntry(VantrelFileTypes(), "vantrel %f"));
  const bool mime = WriteText(JoinPath(share, "mime/packages/vantrel.xml"), MimePackage(VantrelFileTypes()));
  return desktop && mime ? 0 : 1;
}
