/*
 * Runs the file layer against real files, mostly in a temporary folder made for each test, and
 * checks both what a call returns and what it leaves on disk. AtomicFileWriter is followed from
 * its temporary file to the commit that replaces the target, and the clean-up tests tell
 * temporaries still held by a writer from abandoned ones. The environment variable LC_ALL and the
 * injected write failure belong to the whole process, so a test that changes them must put them
 * back before it ends.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/page_cache.h"
#include "tests/support/temp_folder.h"

TEST(Files, CopyNeverOverwrites) {
  TempFolder dir;
  WriteBytes(dir / "a", "first");
  WriteBytes(dir / "b", "second");
  EXPECT_FALSE(CopyFileNoOverwrite(dir / "a", dir / "b"));
  EXPECT_EQ(ReadBytes(dir / "b"), "second");
  EXPECT_TRUE(CopyFileNoOverwrite(dir / "a", dir / "c"));
  EXPECT_EQ(ReadBytes(dir / "c"), "first");
  EXPECT_FALSE(CopyFileNoOverwrite(dir / "missing", dir / "d"));
  // A copy that fails for want of a source must not leave an empty destination behind.
  EXPECT_FALSE(PathExists(dir / "d"));
}

TEST(Files, MoveNeverReplaces) {
  TempFolder dir;
  WriteBytes(dir / "a", "1");
  WriteBytes(dir / "b", "2");
  EXPECT_FALSE(MoveFile(dir / "a", dir / "b"));
  EXPECT_EQ(ReadBytes(dir / "b"), "2");
  EXPECT_TRUE(MoveFile(dir / "a", dir / "c"));
  EXPECT_FALSE(PathExists(dir / "a"));
  EXPECT_EQ(ReadBytes(dir / "c"), "1");
}

TEST(Files, ResizeTruncatesAndExtendsWithZeros) {
  TempFolder dir;
  WriteBytes(dir / "f", "abcdef");
  ASSERT_TRUE(ResizeFile(dir / "f", 3));
  EXPECT_EQ(ReadBytes(dir / "f"), "abc");
  ASSERT_TRUE(ResizeFile(dir / "f", 5));
  // The explicit length keeps the two zero bytes; built from the literal alone, the string would
  // end at "abc".
  EXPECT_EQ(ReadBytes(dir / "f"), std::string("abc\0\0", 5));
  EXPECT_EQ(FileSize(dir / "f"), 5);
  // -1 tells a missing file from an empty one, whose size is 0.
  EXPECT_EQ(FileSize(dir / "none"), -1);
  EXPECT_FALSE(ResizeFile(dir / "f", -1));
}

TEST(Files, FoldersAndRemoval) {
  TempFolder dir;
  EXPECT_TRUE(MakeFolders(dir / "x/y/z"));
  EXPECT_TRUE(IsFolder(dir / "x/y/z"));
  EXPECT_TRUE(MakeFolder(dir / "x"));  // existing folder is fine
  WriteBytes(dir / "file", "");
  EXPECT_FALSE(MakeFolder(dir / "file"));
  EXPECT_TRUE(RemoveFile(dir / "file"));
  EXPECT_FALSE(RemoveFile(dir / "file"));
}

TEST(Files, WildcardIgnoresCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"S*.WAV", "s00001.wav", true},    {"S*.WAV", "S00001.WAVE", false}, {"*", "", true},
      {"?.txt", "a.TXT", true},          {"?.txt", "ab.txt", false},       {"*a*b", "xxaYYb", true},
      {"*.thumb", "T00001.THUMB", true}, {"D*.LABEL", "Data", false},
  };
  // The pattern must cover the whole name, so S*.WAV refuses S00001.WAVE. In "*a*b" against
  // "xxaYYb" the first star takes "xx" and the second "YY"; a star may also take nothing, as "*"
  // does with the empty name.
  for (const Case& c : cases)
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;

  TempFolder dir;
  WriteBytes(dir / "S00001.WAV", "");
  WriteBytes(dir / "s00002.wav", "");
  WriteBytes(dir / "Song.mp3", "");
  MakeFolder(dir / "Sub.wav");
  auto entries = ListFolder(dir.path(), "s*.WAV");
  // The order of a folder listing isn't fixed, so it is sorted here. Comparison is by byte, which
  // puts capitals first: S00001.WAV, Sub.wav, s00002.wav.
  std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "S00001.WAV");
  EXPECT_EQ(entries[1].name, "Sub.wav");
  EXPECT_TRUE(entries[1].isFolder);
  EXPECT_EQ(entries[2].name, "s00002.wav");
}

TEST(Files, VolumeSpaceIsReported) {
  TempFolder dir;
  const auto space = QueryVolumeSpace(dir.path());
  ASSERT_TRUE(space.has_value());
  EXPECT_GT(space->totalBytes, 0u);
  EXPECT_LE(space->availableBytes, space->totalBytes);
  EXPECT_FALSE(QueryVolumeSpace(dir / "missing").has_value());
}

TEST(Files, StreamGetsTheCallersBuffer) {
  TempFolder dir;
  // 60000 bytes fit in the 65536 asked for below; with a smaller buffer some would reach the file
  // before it is closed.
  const std::string data(60000, 'x');
  {
    FileHandle out = OpenFile(dir / "f", "wb", 65536);
    ASSERT_TRUE(out);
    ASSERT_EQ(fwrite(data.data(), 1, data.size(), out.get()), data.size());
    EXPECT_EQ(FileSize(dir / "f"), 0);  // all of it still in the 64 KiB buffer
    // The data is written out only here, so a full disk would show in the result of the close and
    // not in that of fwrite.
    EXPECT_TRUE(CloseFile(std::move(out)));
  }
  EXPECT_EQ(ReadBytes(dir / "f"), data);
  {
    AtomicFileWriter writer(dir / "g", 65536);
    ASSERT_TRUE(writer.Write(data.data(), data.size()));
    EXPECT_TRUE(writer.Commit());
  }
  EXPECT_EQ(ReadBytes(dir / "g"), data);
  EXPECT_FALSE(OpenFile(dir / "missing", "rb"));
}

TEST(Files, StatusGivesKindSizeAndModificationTime) {
  TempFolder dir;
  WriteBytes(dir / "f", "12345");
  ASSERT_TRUE(MakeFolder(dir / "d"));
  constexpr int64_t kMarch25Noon = 1616673600;  // 2021-03-25 12:00 UTC
  // utimensat takes the access time first and the modification time second.
  const timespec times[2] = {{kMarch25Noon, 0}, {kMarch25Noon, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir / "f").c_str(), times, 0), 0);

  const auto file = QueryFileStatus(dir / "f");
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->isFolder);
  EXPECT_EQ(file->size, 5);
  EXPECT_EQ(file->modified, kMarch25Noon);
  const auto folder = QueryFileStatus(dir / "d");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->isFolder);
  // A folder reports 0, not the size the file system gives its directory.
  EXPECT_EQ(folder->size, 0);
  EXPECT_FALSE(QueryFileStatus(dir / "missing"));

  // The 25th or 26th of March 2021 in whatever time zone the test runs.
  const std::string dayFirst = FileDateText(kMarch25Noon, true);
  const std::string monthFirst = FileDateText(kMarch25Noon, false);
  EXPECT_TRUE(dayFirst == "25/03/21" || dayFirst == "26/03/21") << dayFirst;
  // Built from the day found above, so both texts must agree on it: "25/03/21" requires
  // "03/25/21".
  EXPECT_EQ(monthFirst, "03/" + dayFirst.substr(0, 2) + "/21");
}

TEST(Files, TheLocaleDecidesWhetherDatesStartWithTheDay) {
  const char* saved = std::getenv("LC_ALL");
  // Copied because setenv may invalidate the pointer from getenv. The pointer itself is kept to
  // tell an unset variable, which must be unset again, from an empty one.
  const std::string before = saved ? saved : "";
  setenv("LC_ALL", "C", 1);
  EXPECT_FALSE(LocaleWritesDayFirst());
  // Only where the British locale is installed.
  if (locale_t british = newlocale(LC_TIME_MASK, "en_GB.UTF-8", static_cast<locale_t>(nullptr))) {
    // The locale was opened only to learn whether it is installed; the call under test finds it
    // through LC_ALL.
    freelocale(british);
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_TRUE(LocaleWritesDayFirst());
  }
  if (saved) {
    setenv("LC_ALL", before.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

TEST(Files, LongDatesAndCreationTimes) {
  const char* saved = std::getenv("LC_ALL");
  const std::string before = saved ? saved : "";
  // The C locale fixes the English day and month names expected below.
  setenv("LC_ALL", "C", 1);
  // Noon of Monday, 3 January 2005 (UTC): the 3rd in every time zone within twelve hours of it.
  EXPECT_EQ(LongDateText(1104753600), "Mon, Jan 03 2005");
  if (saved) {
    setenv("LC_ALL", before.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }

  TempFolder dir;
  // Taken before the file is written; the five seconds allowed below cover a slow write and coarse
  // file times.
  const int64_t now = static_cast<int64_t>(time(nullptr));
  WriteBytes(dir / "song.vtproj", "x");
  const std::optional<int64_t> created = FileCreationTime(dir / "song.vtproj");
  ASSERT_TRUE(created);
  EXPECT_NEAR(static_cast<double>(*created), static_cast<double>(now), 5.0);
  EXPECT_FALSE(FileCreationTime(dir / "missing"));
}

TEST(Files, CachedPagesOfAFileOnADiskAreDropped) {
  // On a file system kept in memory the cached pages are the file itself and can't be dropped.
  if (KeptInMemory(DISK_FOLDER)) GTEST_SKIP() << "the build folder lies on a file system kept in memory";
  // The process id keeps test runs that share the build folder from using the same file.
  const std::string path = std::string(DISK_FOLDER) + "/cached-pages-" + std::to_string(getpid());
  WriteBytes(path, std::string(1 << 21, 'x'));
  // The kernel drops only clean pages, so the data must be on disk first.
  ASSERT_TRUE(SyncFile(path));
  EXPECT_GT(ResidentPages(path), 0u);  // just written: in memory
  EXPECT_TRUE(DropCachedPages(path));
  EXPECT_EQ(ResidentPages(path), 0u);
  RemoveFile(path);
  EXPECT_FALSE(DropCachedPages(path));
}

TEST(AtomicFileWriter, ReplacesOnlyOnCommit) {
  TempFolder dir;
  const std::string target = dir / "PREFS.XML";
  WriteBytes(target, "old");
  {
    AtomicFileWriter abandoned(target);
    ASSERT_TRUE(abandoned.Write("new but unfinished", 18));
  }  // dropped without Commit: the old file stands and no temporary is left
  EXPECT_EQ(ReadBytes(target), "old");
  // The one entry is the target, so the abandoned temporary is gone.
  EXPECT_EQ(ListFolder(dir.path(), "*").size(), 1u);

  AtomicFileWriter writer(target);
  ASSERT_TRUE(writer.Write("new", 3));
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ListFolder(dir.path(), "*").size(), 1u);
}

TEST(AtomicFileWriter, FailsWhenTheFolderIsMissing) {
  TempFolder dir;
  AtomicFileWriter writer(dir / "missing/PREFS.XML");
  // A failed open is remembered: the later Write and Commit return false and need no check of
  // IsOpen before them.
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_FALSE(writer.Write("x", 1));
  EXPECT_FALSE(writer.Commit());
}

TEST(Files, AnInjectedWriteFailureHitsOneCheckedWrite) {
  TempFolder dir;
  FileHandle file = OpenFile(dir / "f", "wb");
  ASSERT_TRUE(file);
  // The argument is the number of writes let through before the failure: "ab" passes, "cdef" fails
  // after "cd", and "gh" passes again, which leaves "abcdgh" in the file.
  FailFileWriteAfter(1);
  EXPECT_TRUE(WriteFileBytes(file.get(), "ab", 2));
  EXPECT_FALSE(WriteFileBytes(file.get(), "cdef", 4));  // half of it reaches the file, as on a full disk
  EXPECT_TRUE(WriteFileBytes(file.get(), "gh", 2));     // one failure per arming
  FailFileWriteAfter(0);
  // The call before armed a failure for the very next write; a negative count cancels it, so "ij"
  // is written.
  FailFileWriteAfter(-1);  // disarmed again
  EXPECT_TRUE(WriteFileBytes(file.get(), "ij", 2));
  ASSERT_TRUE(CloseFile(std::move(file)));
  EXPECT_EQ(ReadBytes(dir / "f"), "abcdghij");

  // The atomic writer writes through the same check, so its target survives the failure.
  WriteBytes(dir / "target", "old");
  {
    AtomicFileWriter writer(dir / "target");
    FailFileWriteAfter(0);
    EXPECT_FALSE(writer.Write("new", 3));
  }
  EXPECT_EQ(ReadBytes(dir / "target"), "old");
}

TEST(TemporaryFiles, OnlyOurAbandonedOnesAreRemoved) {
  TempFolder folder;
  // Left by killed processes: nobody holds them.
  for (const char* name : {"song.vtproj.tmp.Ab12Cd", "S00001.WAV.part", "TEMP$$$.VTPROJ", "temp$$$.vtproj"})
    WriteBytes(folder / name, "half");
  // Still being written by a live save, unpack and bundle load.
  FileHandle saving = CreateOwnedTemporaryFile(folder / "other.vtproj.tmp.Zz9999");
  FileHandle unpacking = CreateOwnedTemporaryFile(folder / "S00002.WAV.part");
  ASSERT_TRUE(saving);
  ASSERT_TRUE(unpacking);
  // The user's own files, whatever they look like.
  for (const char* name : {"notes.tmp", "S00003.WAV", "part", "mix.wav"}) WriteBytes(folder / name, "keep");

  // Four are the files written first, including both spellings of TEMP$$$.VTPROJ. The two held
  // open stay although their names fit the same patterns, so the name alone doesn't decide.
  EXPECT_EQ(RemoveAbandonedTemporaryFiles(folder.path()), 4);
  std::vector<std::string> left;
  for (const FolderEntry& entry : ListFolder(folder.path(), "*")) left.push_back(entry.name);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"S00002.WAV.part", "S00003.WAV", "mix.wav", "notes.tmp",
                                            "other.vtproj.tmp.Zz9999", "part"}));
  // Closing the handles ends the ownership but leaves the files, which now count as abandoned and
  // are removed by the next call.
  saving.reset();
  unpacking.reset();
  EXPECT_EQ(RemoveAbandonedTemporaryFiles(folder.path()), 2);
}

TEST(TemporaryFiles, ASaveClearsWhatAKilledSaveLeftBesideItsTarget) {
  TempFolder folder;
  // The name is the target's followed by .tmp. and a suffix, the form in which a save of
  // song.vtproj leaves its temporary.
  WriteBytes(folder / "song.vtproj.tmp.k1lled", std::string(1 << 20, 'x'));
  AtomicFileWriter writer(folder / "song.vtproj");
  ASSERT_TRUE(writer.Write("new", 3));
  // The live writer's own file stays, the killed one's is gone.
  EXPECT_EQ(ListFolder(folder.path(), "*.tmp.*").size(), 1u);
  EXPECT_FALSE(PathExists(folder / "song.vtproj.tmp.k1lled"));
  // The writer still holds its temporary, so the general clean-up must pass over it too, or the
  // Commit below would have nothing to put in place.
  EXPECT_EQ(RemoveAbandonedTemporaryFiles(folder.path()), 0);
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(ReadBytes(folder / "song.vtproj"), "new");
}
