/*
 * Works on real files in a temporary program folder to check how the audio pool picks its folder,
 * hands out clip numbers, and copies, deletes, tidies and resets clips. The fixture supplies the
 * pool together with the arrangement and thumbnail cache it acts on. Most cases prepare files and
 * parts, make one pool call, and then look at both the disk and the shared objects. Several plant
 * files whose names only resemble the pool's own, to show that these are left alone.
 */
#include "pool/audio_pool.h"

#include <gtest/gtest.h>

#include "foundation/op_result.h"
#include "pool/clip_labels.h"
#include "pool/dir_cache.h"
#include "tests/pool/pool_fixture.h"

namespace {

using AudioPoolTest = PoolTest;

TEST_F(AudioPoolTest, RelativeFoldersAreUnderTheProgramFolder) {
  pool.ChangeFolder("Data", true);
  EXPECT_EQ(pool.Folder(), home / "Data");
  EXPECT_TRUE(IsFolder(home / "Data"));

  // The trailing slash is dropped, and both levels of the path are created.
  pool.ChangeFolder("Songs/Demo/", true);
  EXPECT_EQ(pool.Folder(), home / "Songs/Demo");

  // A missing folder that is not to be created falls back to the program folder.
  pool.ChangeFolder("Missing", false);
  // The fallback folder ends in a slash, unlike a chosen one, which is why joining a file name to
  // it is tested below.
  EXPECT_EQ(pool.Folder(), home.path() + "/");
  EXPECT_FALSE(PathExists(home / "Missing"));
  pool.ChangeFolder("", true);
  EXPECT_EQ(pool.Folder(), home.path() + "/");

  pool.ChangeFolder(home / "Data", false);
  EXPECT_EQ(pool.Folder(), home / "Data");
  // A clip of the program-folder fallback is named without a doubled separator.
  pool.ChangeFolder("Missing", false);
  WriteClip(pool.Folder(), 1, {1});
  EXPECT_EQ(pool.SampleCount(1), 1);
  EXPECT_TRUE(PathExists(home / "S00001.WAV"));
}

TEST_F(AudioPoolTest, NumbersRiseSkipTakenOnesAndWrap) {
  WriteClip(home.path(), 2, {});
  // A number counts as handed out even if no file is made for it. The second call therefore goes
  // on from 2, finds that taken, and returns 3.
  EXPECT_EQ(pool.NextFreeNumber(), 1);
  EXPECT_EQ(pool.NextFreeNumber(), 3);
  while (pool.NextNumber() < 999) pool.NextFreeNumber();
  WriteClip(home.path(), 999, {});
  // 999 is taken, so the counter wraps to 1, which is free again.
  EXPECT_EQ(pool.NextFreeNumber(), 1);
  // The counter points past the number just handed out, not at it.
  EXPECT_EQ(pool.NextNumber(), 2);
}

TEST_F(AudioPoolTest, NumbersThatPartsNameAreNeverHandedOutWhenTheirFilesAreMissing) {
  // Clip 1's file is gone from this folder, but a part still plays it: a new take must not become clip 1.
  arrangement.AddPart(0, 1, 0, 480);
  arrangement.AddPart(1, 3, 0, 480);
  // Parts name clips 1 and 3, so 2 and 4 are the first numbers free of both files and parts.
  EXPECT_EQ(pool.NextFreeNumber(), 2);
  EXPECT_EQ(pool.NextFreeNumber(), 4);
}

TEST_F(AudioPoolTest, AFolderAProjectNamesThatIsMissingIsRememberedUntilOneIsChosen) {
  pool.ChangeFolder("Gone", false);
  EXPECT_EQ(pool.Folder(), home.path() + "/");
  EXPECT_EQ(pool.MissingFolder(), home / "Gone");
  // SavedFolder gives the folder the project asked for, not the fallback in use, so the original
  // choice isn't lost.
  EXPECT_EQ(pool.SavedFolder(), home / "Gone");
  pool.ChangeFolder("", false);  // the program folder in its place: still missing
  EXPECT_EQ(pool.MissingFolder(), home / "Gone");
  pool.ChangeFolder("Chosen", true);
  EXPECT_TRUE(pool.MissingFolder().empty());
  EXPECT_EQ(pool.SavedFolder(), home / "Chosen");
}

TEST_F(AudioPoolTest, APoolFolderLosesWhatKilledWritersLeftWhenItIsUsed) {
  MakeFolder(home / "Songs");
  WriteBytes(home / "Songs/S00004.WAV.part", "half a clip");
  WriteBytes(home / "Songs/TEMP$$$.VTPROJ", "half a project");
  WriteClip(home / "Songs", 4, {1, 2});
  // Choosing the folder clears out the unfinished files, even with creation turned off, while the
  // finished clip 4 stays.
  pool.ChangeFolder("Songs", false);
  EXPECT_FALSE(PathExists(home / "Songs/S00004.WAV.part"));
  EXPECT_FALSE(PathExists(home / "Songs/TEMP$$$.VTPROJ"));
  EXPECT_EQ(pool.SampleCount(4), 2);
}

TEST_F(AudioPoolTest, AFullPoolHasNoFreeNumber) {
  // Empty files are enough, because a number is taken by the file's existence and not by its
  // content.
  for (int32_t clip = 1; clip <= 999; ++clip) WriteBytes(Path(PoolFileKind::kSamples, clip), "");
  // Zero means that no number is free; clip numbers start at 1.
  EXPECT_EQ(pool.NextFreeNumber(), 0);
  EXPECT_EQ(pool.CopyClip(5).result, kOpPoolFull);
  RemoveFile(Path(PoolFileKind::kSamples, 500));
  // The search goes through all the numbers, so a single gap in the middle is found wherever the
  // counter stands.
  EXPECT_EQ(pool.NextFreeNumber(), 500);
}

TEST_F(AudioPoolTest, CopyTakesSamplesAndThumbnailButNotTheLabel) {
  WriteClip(home.path(), 1, {1, 2, 3});
  WriteBytes(Path(PoolFileKind::kThumbnail, 1), "ab");
  ASSERT_TRUE(SetClipLabel(home.path(), 1, "Lead", notice));

  const AudioPool::CopyResult copy = pool.CopyClip(1);
  EXPECT_EQ(copy.result, kOpSuccess);
  EXPECT_EQ(copy.clip, 2);
  EXPECT_EQ(ReadBytes(Path(PoolFileKind::kSamples, 2)), ReadBytes(Path(PoolFileKind::kSamples, 1)));
  EXPECT_EQ(ReadBytes(Path(PoolFileKind::kThumbnail, 2)), "ab");
  EXPECT_FALSE(PathExists(Path(PoolFileKind::kLabel, 2)));

  // A thumbnail left behind under the new number is never overwritten; the copy fails and leaves nothing.
  WriteBytes(Path(PoolFileKind::kThumbnail, 3), "old");
  EXPECT_EQ(pool.CopyClip(1).result, kOpOutOfMemory);
  EXPECT_FALSE(PathExists(Path(PoolFileKind::kSamples, 3)));
  EXPECT_EQ(ReadBytes(Path(PoolFileKind::kThumbnail, 3)), "old");

  // A clip without a thumbnail is copied without one; a missing clip cannot be copied.
  RemoveFile(Path(PoolFileKind::kThumbnail, 1));
  // The failed copy has used up number 3, so this one gets 4.
  EXPECT_EQ(pool.CopyClip(1).clip, 4);
  EXPECT_FALSE(PathExists(Path(PoolFileKind::kThumbnail, 4)));
  EXPECT_EQ(pool.CopyClip(77).result, kOpOutOfMemory);
}

TEST_F(AudioPoolTest, DeleteRemovesPartsPreviewFilesAndCacheRecord) {
  WriteClip(home.path(), 3, {1});
  WriteBytes(Path(PoolFileKind::kThumbnail, 3), "");
  ASSERT_TRUE(SetClipLabel(home.path(), 3, "gone", notice));
  arrangement.AddPart(0, 3, 0, 10);
  arrangement.AddPart(1, 4, 0, 10);
  arrangement.AddPart(2, 3, 50, 10);
  // Loaded into the cache first, so that the failed Find below shows the record was dropped.
  ASSERT_TRUE(thumbnails.Load(home.path(), song, 3));

  // Without file deletion, the two parts that play clip 3 and its cached thumbnail go, but the
  // files stay.
  pool.DeleteClip(3, false);
  EXPECT_EQ(arrangement.PartCount(), 1);
  EXPECT_FALSE(thumbnails.Find(3));
  EXPECT_TRUE(PathExists(Path(PoolFileKind::kSamples, 3)));

  pool.DeleteClip(3, true);
  for (PoolFileKind kind : {PoolFileKind::kSamples, PoolFileKind::kThumbnail, PoolFileKind::kLabel}) {
    EXPECT_FALSE(PathExists(Path(kind, 3)));
  }
  // The label is kept in the directory cache as well as in its own file, and has to go from both.
  EXPECT_EQ(DirectoryCache::Load(home.path(), notice).Label(3), "");
  EXPECT_EQ(arrangement.PartCount(), 1);
}

TEST_F(AudioPoolTest, TidyDeletesUnusedClipsUpTo1023AndNothingElse) {
  // Tidying reaches past 999, the highest number handed out, up to 1023; clip 1024 is unused too
  // but stays.
  for (int32_t clip : {1, 2, 3, 1000, 1023, 1024}) {
    WriteClip(home.path(), clip, {1});
    WriteBytes(Path(PoolFileKind::kThumbnail, clip), "");
  }
  ASSERT_TRUE(SetClipLabel(home.path(), 1, "unused", notice));
  ASSERT_TRUE(SetClipLabel(home.path(), 2, "used", notice));
  WriteBytes(home / "Song.WAV", "user");
  arrangement.AddPart(0, 2, 0, 10);

  pool.Tidy();
  for (int32_t clip : {1, 3, 1000, 1023})
    EXPECT_FALSE(PathExists(Path(PoolFileKind::kSamples, clip))) << clip;
  EXPECT_FALSE(PathExists(Path(PoolFileKind::kLabel, 1)));
  EXPECT_FALSE(PathExists(Path(PoolFileKind::kThumbnail, 1000)));
  EXPECT_TRUE(PathExists(Path(PoolFileKind::kSamples, 2)));
  EXPECT_TRUE(PathExists(Path(PoolFileKind::kThumbnail, 2)));
  EXPECT_TRUE(PathExists(Path(PoolFileKind::kSamples, 1024)));
  EXPECT_TRUE(PathExists(home / "Song.WAV"));
  const DirectoryCache cache = DirectoryCache::Load(home.path(), notice);
  // Tidying drops the deleted clip's label from the directory cache and keeps that of the clip
  // still in use.
  EXPECT_EQ(cache.Label(1), "");
  EXPECT_EQ(cache.Label(2), "used");
}

TEST_F(AudioPoolTest, ResetDeletesOnlyThePoolsOwnFiles) {
  WriteClip(home.path(), 1, {1});
  WriteBytes(Path(PoolFileKind::kThumbnail, 1), "");
  ASSERT_TRUE(SetClipLabel(home.path(), 1, "x", notice));
  // Far above the range that tidying covers, but still a pool file name, so a reset must delete
  // it.
  WriteBytes(Path(PoolFileKind::kSamples, 12345), "");
  // Near misses of the pool's names: too few digits, lower case, or an extra ending.
  const char* const kUserFiles[] = {"Song.WAV",       "Mix.thumb",  "S0001.WAV", "s00001.wav",
                                    "S00001.WAV.bak", "DEMO.LABEL", "PREFS.XML"};
  for (const char* name : kUserFiles) WriteBytes(home / name, "user");
  arrangement.AddPart(0, 1, 0, 10);
  arrangement.Controllers().Set(17, 0, 0, 10);
  arrangement.Colours().Set(3, 5);
  thumbnails.Load(home.path(), song, 1);
  pool.NextFreeNumber();
  // The counter stands at 4 by now, as clip 1 is taken and 2 and 3 were handed out, so the return
  // to 1 below is a real change.
  pool.NextFreeNumber();

  // Without file deletion, a reset clears the arrangement, the cached thumbnails and the counter,
  // but leaves the disk as it is.
  pool.Reset(false);
  EXPECT_EQ(pool.NextNumber(), 1);
  EXPECT_EQ(arrangement.PartCount(), 0);
  EXPECT_EQ(arrangement.Controllers().Count(), 0);
  EXPECT_EQ(arrangement.Colours().Index(3), 0);
  EXPECT_EQ(thumbnails.Count(), 0);
  EXPECT_TRUE(PathExists(Path(PoolFileKind::kSamples, 1)));

  pool.Reset(true);
  for (PoolFileKind kind : {PoolFileKind::kSamples, PoolFileKind::kThumbnail, PoolFileKind::kLabel}) {
    EXPECT_FALSE(PathExists(Path(kind, 1)));
  }
  EXPECT_FALSE(PathExists(Path(PoolFileKind::kSamples, 12345)));
  EXPECT_FALSE(PathExists(home / "dir.cache"));
  for (const char* name : kUserFiles) EXPECT_EQ(ReadBytes(home / name), "user") << name;
}

TEST_F(AudioPoolTest, VerifyCountsPartsOffTheirClipAndMakesMissingThumbnails) {
  WriteClip(home.path(), 1, std::vector<int16_t>(4410, 100));  // 96 ticks at 120 bpm
  // 512 samples last 11.6 ms, about 11.1 ticks at 960 ticks a second, so the part of 11 ticks
  // below matches its clip.
  WriteClip(home.path(), 2, std::vector<int16_t>(512, 100));
  WriteBytes(Path(PoolFileKind::kThumbnail, 2), "kept");
  arrangement.AddPart(0, 1, 0, 96);
  arrangement.AddPart(1, 1, 480, 95);
  arrangement.AddPart(2, 2, 960, 11);
  arrangement.AddPart(3, 3, 1440, 10);  // no sample file: its clip has length 0

  // The two are the part one tick short of its clip's 96 and the part whose clip has no file, 10
  // against 0.
  EXPECT_EQ(pool.VerifyParts(), 2);
  // 4410 samples fill 8 blocks and part of a ninth, and each block takes 2 bytes, which makes 18.
  EXPECT_EQ(ReadBytes(Path(PoolFileKind::kThumbnail, 1)).size(), 18u);  // 9 blocks of 512 samples
  // A thumbnail that exists is left alone, even if its content isn't a real one.
  EXPECT_EQ(ReadBytes(Path(PoolFileKind::kThumbnail, 2)), "kept");
  EXPECT_FALSE(PathExists(Path(PoolFileKind::kThumbnail, 3)));
  EXPECT_EQ(arrangement.Part(1).length, 95u);  // counted, not changed
}

TEST_F(AudioPoolTest, SampleCountAndThumbnailPresence) {
  WriteClip(home.path(), 8, std::vector<int16_t>(700, 3));
  EXPECT_EQ(pool.SampleCount(8), 700);
  EXPECT_EQ(pool.SampleCount(9), 0);
  EXPECT_FALSE(pool.HasThumbnail(8));
  // An empty file is enough, since only its presence is asked for.
  WriteBytes(Path(PoolFileKind::kThumbnail, 8), "");
  EXPECT_TRUE(pool.HasThumbnail(8));
}

}  // namespace
