/*
 * Checks with literal strings how slash-separated paths are joined, resolved against a base folder
 * and split, and which names may stand for a single entry of a folder.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

TEST(Paths, JoinAndResolve) {
  EXPECT_EQ(JoinPath("/home/a", "PREFS.XML"), "/home/a/PREFS.XML");
  EXPECT_EQ(JoinPath("/home/a/", "Data"), "/home/a/Data");
  // An empty name still gets the separator, so the result ends in a slash.
  EXPECT_EQ(JoinPath("/home/a", ""), "/home/a/");
  EXPECT_EQ(ResolvePath("/prog", "Data"), "/prog/Data");
  EXPECT_EQ(ResolvePath("/prog", "/media/card/pool"), "/media/card/pool");
  EXPECT_FALSE(IsAbsolutePath(""));
  EXPECT_FALSE(IsAbsolutePath("C:\\pool"));
}

TEST(Paths, SplitsNameAndFolder) {
  EXPECT_EQ(FileNameOf("/a/b/song.vtproj"), "song.vtproj");
  EXPECT_EQ(FolderOf("/a/b/song.vtproj"), "/a/b");
  // The root keeps its slash, while a bare name has no folder part at all.
  EXPECT_EQ(FolderOf("/song"), "/");
  EXPECT_EQ(FolderOf("song"), "");
}

TEST(Paths, ASingleNameCannotLeaveItsFolder) {
  // Dots are fine inside a name; only the whole names "." and ".." are refused.
  for (const char* name : {"Takes", ".takes", "a..b", "my song"}) EXPECT_TRUE(IsSingleName(name)) << name;
  for (const char* name : {"", ".", "..", "a/b", "/", "../up"}) EXPECT_FALSE(IsSingleName(name)) << name;
}
