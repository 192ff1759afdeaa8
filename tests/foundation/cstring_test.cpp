/*
 * Checks a UTF-8 string class with a UTF-16 view, and helpers for paths, extensions and disk
 * space.
 */
#include "foundation/cstring.h"

#include <gtest/gtest.h>

#include "foundation/path_helpers.h"
#include "platform/program_folder.h"

TEST(CString, FormatKeepsLongResultsWhole) {
  CString s;
  s.Format("%s", std::string(8256, 'x').c_str());
  EXPECT_EQ(s.Length(), 8256u);
  s.Format("%s%d", std::string(20000, 'y').c_str(), 7);
  EXPECT_EQ(s.Length(), 20001u);
  s.Format("S%05d.WAV", 12);
  EXPECT_STREQ(s.c_str(), "S00012.WAV");
}

TEST(CString, WideViewIsRemadeOnEveryCall) {
  CString s("Caf\xC3\xA9");
  // This pointer is used before the next Wide call, which remakes the view behind it.
  const char16_t* first = s.Wide();
  EXPECT_EQ(std::u16string(first), u"Caf\u00E9");
  s.Append(" 2");
  EXPECT_EQ(std::u16string(s.Wide()), u"Caf\u00E9 2");
  s.Assign(u"\u20AC");
  EXPECT_EQ(s.str(), "\xE2\x82\xAC");
  s.Assign(static_cast<const char*>(nullptr));
  EXPECT_EQ(s.Length(), 0u);
  EXPECT_EQ(std::u16string(s.Wide()), u"");
}

// A matching extension is found whatever its case and takes the spelling asked for. Another
// extension is kept and added to, and a dot in a folder name does not count.
TEST(PathHelpers, EnsureExtension) {
  struct Case {
    const char* name;
    const char* extension;
    const char* result;
  } cases[] = {
      {"song", ".vtproj", "song.vtproj"},
      {"song.VTPROJ", ".vtproj", "song.vtproj"},
      {"song.vtproj", ".vtctrl", "song.vtproj.vtctrl"},
      {"/a.b/song", ".vtproj", "/a.b/song.vtproj"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnsureExtension(c.name, c.extension), c.result);
}

TEST(PathHelpers, ProgramPathJoinsTheProgramFolder) {
  // The folder is shared program state, so it has to be set before either path function is called.
  SetProgramFolder("/opt/prog");
  EXPECT_EQ(ProgramPath(""), "/opt/prog/");
  EXPECT_EQ(ProgramPath("PREFS.XML"), "/opt/prog/PREFS.XML");
  EXPECT_EQ(ProgramPathWide("Data"), u"/opt/prog/Data");
}

TEST(PathHelpers, DiskSpaceSaturatesInsteadOfWrapping) {
  EXPECT_EQ(BytesToKiB(4096), 4);
  // 5 TiB is 5368709120 KiB, beyond int32_t.
  EXPECT_EQ(BytesToKiB(uint64_t{5} << 40), INT32_MAX);  // 5 TiB
  int32_t total = 0, available = 0;
  EXPECT_TRUE(DiskSpace("/", total, available));
  EXPECT_GT(total, 0);
  EXPECT_FALSE(DiskSpace("/no/such/folder", total, available));
}
