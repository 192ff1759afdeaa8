/*
 * Registers two file types in a temporary data folder and reads back the desktop entry, the MIME
 * package and the icon. A second registration with the same arguments must leave the entry
 * untouched, and one with another program path must rewrite it. The quoting of the Exec line and
 * the test for an installed program are checked on their own.
 */
#include "platform/file_associations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {
const std::vector<FileTypeAssociation> kTypes = {{".vtproj", "VTProject.1", "VTL Project"},
                                                 {".vtbundle", "VTBundle.1", "VTL Bundle"}};
ino_t Inode(const std::string& path) {
  // Zeroed first, so a failed stat gives inode 0 and not a leftover value.
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_ino;
}
}  // namespace

TEST(FileAssociations, WritesDesktopEntryAndMimePackage) {
  TempFolder data;
  ASSERT_TRUE(RegisterFileTypes(kTypes, "/opt/vantrel/vantrel", data.path()));
  const std::string desktop = ReadBytes(data / "applications/vantrel.desktop");
  EXPECT_NE(desktop.find("Exec=\"/opt/vantrel/vantrel\" %f\n"), std::string::npos);
  EXPECT_NE(desktop.find("Icon=vantrel\n"), std::string::npos);
  // The MIME name follows the type's id, not its extension: VTProject.1 gives x-vtproject although
  // the files end in .vtproj.
  EXPECT_NE(desktop.find("MimeType=application/x-vtproject;application/x-vtbundle;\n"), std::string::npos);
  const std::string mime = ReadBytes(data / "mime/packages/vantrel.xml");
  EXPECT_NE(mime.find("<mime-type type=\"application/x-vtproject\">"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.vtbundle\"/>"), std::string::npos);
  EXPECT_NE(mime.find("<comment>VTL Bundle</comment>"), std::string::npos);
}

TEST(FileAssociations, LeavesAnUnchangedEntryAlone) {
  TempFolder data;
  ASSERT_TRUE(RegisterFileTypes(kTypes, "/opt/vantrel/vantrel", data.path()));
  const std::string entry = data / "applications/vantrel.desktop";
  const ino_t before = Inode(entry);  // a rewrite renames a new file over the entry
  ASSERT_TRUE(RegisterFileTypes(kTypes, "/opt/vantrel/vantrel", data.path()));
  EXPECT_EQ(Inode(entry), before);
  ASSERT_TRUE(RegisterFileTypes(kTypes, "/usr/bin/vantrel", data.path()));
  EXPECT_NE(ReadBytes(entry).find("Exec=\"/usr/bin/vantrel\" %f"), std::string::npos);
}

TEST(FileAssociations, ExecQuotesAnyPathLiterally) {
  EXPECT_EQ(DesktopExecValue("/a b/vantrel"), "\"/a b/vantrel\" %f");
  // Two layers of escaping: quoting puts a backslash before $, ` and ", then the desktop file's
  // string rules double that backslash. A percent sign is doubled so that %u isn't taken for a
  // field code.
  EXPECT_EQ(DesktopExecValue("/x/$HOME`id`\"%u"), "\"/x/\\\\$HOME\\\\`id\\\\`\\\\\"%%u\" %f");
  // One backslash becomes two by quoting and four by the string rules.
  EXPECT_EQ(DesktopExecValue("/x\\y"), "\"/x\\\\\\\\y\" %f");
  EXPECT_EQ(DesktopExecValue("/x\ny"), "\"/x\\ny\" %f");
}

TEST(FileAssociations, TheIconGoesWhereTheEntryFindsIt) {
  TempFolder data;
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G'};
  // Four bytes are no complete image, so this passes only if the icon is written as given, without
  // decoding.
  ASSERT_TRUE(RegisterFileTypes(kTypes, "/opt/vantrel/vantrel", data.path(), png));
  EXPECT_EQ(ReadBytes(data / "icons/hicolor/128x128/apps/vantrel.png"), std::string("\x89PNG"));
}

TEST(FileAssociations, AnInstalledProgramIsOneBesideItsDesktopEntry) {
  TempFolder prefix;
  ASSERT_TRUE(MakeFolders(prefix / "bin"));
  EXPECT_FALSE(InstalledWithDesktopEntry(prefix / "bin/vantrel"));  // a build tree has no entry beside it
  ASSERT_TRUE(MakeFolders(prefix / "share/applications"));
  WriteBytes(prefix / "share/applications/vantrel.desktop", DesktopEntry(kTypes, "vantrel %f"));
  EXPECT_TRUE(InstalledWithDesktopEntry(prefix / "bin/vantrel"));
  // A bare name has no folder from which to look for ../share/applications.
  EXPECT_FALSE(InstalledWithDesktopEntry("vantrel"));
}
