/*
 * Runs SpeedTest against a temporary pool folder and checks its measurements, ratings, texts,
 * outcomes and cleanup. A run reports "Writing...", the written blocks and the write speed, then
 * "Reading...", the read blocks and the read speed; a failure stops this sequence where it
 * happens. The tests steer a run from outside through a scripted clock, a write-failure counter,
 * and progress hooks that change or measure the file while Run is still going.
 */
#include "audio/speed_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "tests/support/page_cache.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int64_t kTestBytes = int64_t{SpeedTest::kBlocks} * SpeedTest::kBlockBytes;

// What the dialog would show, with hooks that act on the test file at a chosen moment.
struct ShownProgress : SpeedTestProgress {
  // The text is stored before the hook runs, and the hook runs inside Run, so what it does to the
  // file takes effect before the next step.
  void WriteStatus(const std::string& text) override {
    writeStatus.push_back(text);
    if (onWriteStatus) onWriteStatus(text);
  }
  void ReadStatus(const std::string& text) override {
    readStatus.push_back(text);
    if (onReadStatus) onReadStatus(text);
  }
  void BlockWritten(int32_t done) override {
    // Counts must arrive as 1, 2, 3 without gaps or repeats. A ShownProgress can therefore follow
    // just one run that gets as far as writing a block.
    EXPECT_EQ(done, written + 1);
    written = done;
    if (onBlockWritten) onBlockWritten(done);
  }
  void BlockRead(int32_t done) override {
    EXPECT_EQ(done, read + 1);
    read = done;
    if (onBlockRead) onBlockRead(done);
  }

  std::vector<std::string> writeStatus, readStatus;
  int32_t written = 0, read = 0;
  std::function<void(const std::string&)> onWriteStatus, onReadStatus;
  std::function<void(int32_t)> onBlockWritten, onBlockRead;
};

// Gives the times in order, then keeps giving the last one.
SpeedTest::Clock Script(std::vector<int64_t> times) {
  // The list must not be empty, because size() - 1 would wrap. With four times, the fifth call
  // gives the fourth again. The lambda is mutable because its own copy of next advances.
  return [times = std::move(times), next = size_t{0}]() mutable {
    return times[std::min(next++, times.size() - 1)];
  };
}

class SpeedTestRun : public ::testing::Test {
 protected:
  // The failure counter lives outside the fixture, so it is reset here even when an ASSERT leaves
  // a test early. Otherwise a count set by one test could break the writes of the next.
  ~SpeedTestRun() override { FailFileWriteAfter(-1); }

  // Free space is a number handed to the test, not measured, so a test can pretend the disk is
  // nearly full. The default is 1 GiB.
  SpeedTestInputs Inputs(int32_t freeKiB = 1 << 20) const {
    return {.poolFolder = pool.path(), .readCacheSize = 32768, .writeCacheSize = 65536, .freeKiB = freeKiB};
  }
  std::string TestFile() const { return pool / SpeedTest::kFileName; }

  TempFolder pool;
  ShownProgress shown;
};

}  // namespace

TEST(SpeedTestMeasure, SpeedIsTwoMegabytesOverTheTimeWithAFloorOfOneMillisecondAndTracksTruncated) {
  // Times below 1000 microseconds, also zero and negative ones, count as one millisecond, which
  // caps the speed at 2000. Tracks grow in step with speed, about 11.89 for 1 MB/s: 0.5 gives 5.94
  // and shows 5, and 1.25 gives 14.86 and shows 14.
  const struct {
    int64_t microseconds;
    double speed;
    int32_t tracks;
  } cases[] = {
      {4'000'000, 0.5, 5},    {1'600'000, 1.25, 14}, {2'000'000, 1.0, 11}, {100'000'000, 0.02, 0},
      {1'000, 2000.0, 23776}, {999, 2000.0, 23776},  {0, 2000.0, 23776},   {-7, 2000.0, 23776},
  };
  for (const auto& test : cases) {
    const SpeedMeasurement measured = SpeedTest::Measure(test.microseconds);
    EXPECT_NEAR(measured.megabytesPerSecond, test.speed, 1e-9) << test.microseconds;
    EXPECT_EQ(measured.tracks, test.tracks) << test.microseconds;
  }
}

TEST(SpeedTestRatings, EachRatingStartsAtItsLowerBoundary) {
  // Boundaries are tried from both sides, as 0.2999 and 0.3. Reading is judged more strictly: 0.8
  // is very good for writing but poor for reading.
  const struct {
    double speed;
    const char* write;
    const char* read;
  } cases[] = {
      {0.0, "(pathetic)", "(pathetic)"},      {0.2999, "(pathetic)", "(pathetic)"},
      {0.3, "(poor)", "(pathetic)"},          {0.3999, "(poor)", "(pathetic)"},
      {0.4, "(satisfactory)", "(pathetic)"},  {0.5999, "(satisfactory)", "(pathetic)"},
      {0.6, "(good)", "(pathetic)"},          {0.7999, "(good)", "(pathetic)"},
      {0.8, "(very good)", "(poor)"},         {0.8999, "(very good)", "(poor)"},
      {0.9, "(very good)", "(satisfactory)"}, {0.9999, "(very good)", "(satisfactory)"},
      {1.0, "(excellent)", "(good)"},         {1.1999, "(excellent)", "(good)"},
      {1.2, "(excellent)", "(very good)"},    {1.4999, "(excellent)", "(very good)"},
      {1.5, "(excellent)", "(excellent)"},    {2000.0, "(excellent)", "(excellent)"},
  };
  for (const auto& test : cases) {
    EXPECT_STREQ(SpeedTest::WriteRating(test.speed), test.write) << test.speed;
    EXPECT_STREQ(SpeedTest::ReadRating(test.speed), test.read) << test.speed;
  }
}

// Write from 0 to 4 s, read from 5 s to 6.6 s.
TEST_F(SpeedTestRun, ShowsTheStatusLinesAndResultsOfATimedRunAndLeavesNoFile) {
  WriteBytes(TestFile(), "left over from an earlier run");
  int64_t sizeWhenRead = -1;
  shown.onReadStatus = [&](const std::string&) {
    // Only the first call, at "Reading...", takes the size. The full size at that moment shows
    // that the write buffer has been flushed and that the old file's bytes were replaced, not
    // appended to.
    if (sizeWhenRead < 0) sizeWhenRead = FileSize(TestFile());
  };
  // 2 MB in 4 s is 0.50 and 2 MB in 1.6 s is 1.25. The second between the passes belongs to
  // neither.
  SpeedTest test(Inputs(), Script({0, 4'000'000, 5'000'000, 6'600'000}));

  ASSERT_EQ(test.Run(shown), SpeedTestOutcome::kRan);
  EXPECT_EQ(test.Outcome(), SpeedTestOutcome::kRan);
  EXPECT_EQ(shown.writeStatus, (std::vector<std::string>{"Writing...", "Write Speed: 0.50MB/s (5 tracks)"}));
  EXPECT_EQ(shown.readStatus, (std::vector<std::string>{"Reading...", "Read Speed: 1.25MB/s (14 tracks)"}));
  EXPECT_EQ(shown.written, SpeedTest::kBlocks);
  EXPECT_EQ(shown.read, SpeedTest::kBlocks);
  EXPECT_EQ(sizeWhenRead, kTestBytes);
  EXPECT_EQ(test.ResultsText(),
            "The test results for the selected media are as follows:\r\r"
            "#000080Write Speed:  #000000"
            "0.50Mb/s (satisfactory)"
            "\r#000080Read Speed:  #000000"
            "1.25Mb/s (very good)"
            "\r\r#000080Path#000000 = " +
                pool.path());
  EXPECT_FALSE(PathExists(TestFile()));
}

TEST_F(SpeedTestRun, APassTooShortForTheClockStillGivesAFiniteSpeed) {
  // A clock that stands still gives an elapsed time of 0, which the one-millisecond floor turns
  // into 2000.
  SpeedTest test(Inputs(), [] { return int64_t{123'456'789}; });
  ASSERT_EQ(test.Run(shown), SpeedTestOutcome::kRan);
  EXPECT_EQ(shown.writeStatus.back(), "Write Speed: 2000.00MB/s (23776 tracks)");
  EXPECT_EQ(shown.readStatus.back(), "Read Speed: 2000.00MB/s (23776 tracks)");
  EXPECT_NE(
      test.ResultsText().find("2000.00Mb/s (excellent)\r#000080Read Speed:  #0000002000.00Mb/s (excellent)"),
      std::string::npos);
}

TEST_F(SpeedTestRun, RunsOnTheRealClockWithoutAProgressDisplay) {
  SpeedTest test(Inputs());
  ASSERT_EQ(test.Run(), SpeedTestOutcome::kRan);
  for (const SpeedMeasurement& speed : {test.WriteSpeed(), test.ReadSpeed()}) {
    EXPECT_TRUE(std::isfinite(speed.megabytesPerSecond));
    EXPECT_GT(speed.megabytesPerSecond, 0.0);
    EXPECT_LE(speed.megabytesPerSecond, 2000.0);
    EXPECT_GE(speed.tracks, 0);
  }
  EXPECT_FALSE(PathExists(TestFile()));
}

// On a disk, the test reads what it wrote from the disk, not from the system's memory: when the first block
// has been read, most of the file is still not in memory.
TEST_F(SpeedTestRun, TheReadPassComesFromTheDiskNotFromMemory) {
  if (KeptInMemory(DISK_FOLDER)) GTEST_SKIP() << "the build folder lies on a file system kept in memory";
  SpeedTestInputs inputs = Inputs();
  inputs.poolFolder = DISK_FOLDER;
  SpeedTest test(inputs);
  const size_t pages = static_cast<size_t>(kTestBytes / sysconf(_SC_PAGESIZE));
  // Starting from the full page count makes the check below fail if the hook never runs.
  size_t residentAtFirstBlock = pages;
  shown.onBlockRead = [&](int32_t done) {
    if (done == 1) residentAtFirstBlock = ResidentPages(test.TestFilePath());
  };
  ASSERT_EQ(test.Run(shown), SpeedTestOutcome::kRan);
  // The limit is half the file, not one block, because the system may read ahead of the first
  // request.
  EXPECT_LT(residentAtFirstBlock, pages / 2);
  EXPECT_TRUE(std::isfinite(test.ReadSpeed().megabytesPerSecond));
  EXPECT_GT(test.ReadSpeed().megabytesPerSecond, 0.0);
  EXPECT_FALSE(PathExists(test.TestFilePath()));
}

TEST_F(SpeedTestRun, RefusesWithTwoMegabytesFreeOrLessAndRunsWithOneKilobyteMore) {
  // 2048 KiB is exactly the 2 MB that the test writes, and it is still refused: there must be more
  // than that free.
  for (const int32_t freeKiB : {0, 2047, 2048}) {
    SpeedTest test(Inputs(freeKiB));
    EXPECT_EQ(test.Run(shown), SpeedTestOutcome::kNotEnoughSpace) << freeKiB;
  }
  EXPECT_TRUE(shown.writeStatus.empty());
  EXPECT_TRUE(ListFolder(pool.path(), "*").empty());

  SpeedTest test(Inputs(2049));
  EXPECT_EQ(test.Run(shown), SpeedTestOutcome::kRan);
}

// The recording file's buffer: with a 16 KB write cache the file grows in whole 16 KB steps, however large
// the read cache is.
TEST_F(SpeedTestRun, WritesThroughABufferOfTheWriteCacheSize) {
  SpeedTestInputs inputs = Inputs();
  inputs.writeCacheSize = 16384;
  // If this size were used for the buffer, the whole 2 MB would fit in it and the file would stay
  // at 0 bytes during the pass.
  inputs.readCacheSize = 4 << 20;
  shown.onBlockWritten = [&](int32_t done) {
    const int64_t size = FileSize(TestFile());
    const int64_t given = int64_t{done} * SpeedTest::kBlockBytes;
    // The file may lag behind by at most one buffer. With 40 KB given the bounds are 24 and 40 KB,
    // and the only whole step between them is 32 KB.
    EXPECT_EQ(size % 16384, 0) << done;
    EXPECT_LE(size, given) << done;
    EXPECT_GE(size, given - 16384) << done;
  };
  SpeedTest test(inputs);
  EXPECT_EQ(test.Run(shown), SpeedTestOutcome::kRan);
}

TEST_F(SpeedTestRun, AFailedWriteEndsTheTestWithoutASpeedOrAFile) {
  for (const int64_t goodWrites : {0, 10, 1023}) {
    // A new progress for each round, since its count has to start again at 0.
    ShownProgress progress;
    FailFileWriteAfter(goodWrites);
    SpeedTest test(Inputs());
    EXPECT_EQ(test.Run(progress), SpeedTestOutcome::kWriteError) << goodWrites;
    EXPECT_EQ(progress.written, goodWrites);
    EXPECT_EQ(progress.writeStatus, std::vector<std::string>{"Writing..."});
    EXPECT_TRUE(progress.readStatus.empty());
    EXPECT_EQ(test.WriteSpeed().megabytesPerSecond, 0.0);
    EXPECT_FALSE(PathExists(TestFile())) << goodWrites;
  }
}

// A full disk that only the closing flush finds (everything fitted in the buffer) and one that a write finds.
TEST_F(SpeedTestRun, AFullDiskIsAWriteErrorWhetherTheWriteOrTheCloseFindsIt) {
  if (!PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const struct {
    int32_t writeCacheSize;
    bool allBlocksBuffered;
  } cases[] = {{4 << 20, true}, {16384, false}};
  // The 4 MB buffer takes all 2 MB, so every block is reported as written and the error appears at
  // the close. The 16 KB buffer has to write earlier, so the run stops before the last block.
  for (const auto& test : cases) {
    // Writes to /dev/full fail for lack of space, so the link makes the test file behave like a
    // file on a full disk. Creating it throws if the name exists, so the second round also relies
    // on the first one's cleanup.
    std::filesystem::create_symlink("/dev/full", TestFile());
    ShownProgress progress;
    SpeedTestInputs inputs = Inputs();
    inputs.writeCacheSize = test.writeCacheSize;
    SpeedTest speedTest(inputs);
    EXPECT_EQ(speedTest.Run(progress), SpeedTestOutcome::kWriteError) << test.writeCacheSize;
    EXPECT_EQ(progress.written == SpeedTest::kBlocks, test.allBlocksBuffered) << progress.written;
    EXPECT_EQ(progress.writeStatus, std::vector<std::string>{"Writing..."});
    EXPECT_FALSE(std::filesystem::is_symlink(TestFile()));
  }
}

TEST_F(SpeedTestRun, AFileThatCannotBeOpenedOrComesBackShortEndsWithoutAResult) {
  const std::string file = TestFile();
  const struct {
    const char* what;
    std::function<void(SpeedTestInputs&, ShownProgress&)> arrange;
    SpeedTestOutcome outcome;
    bool reachedReading;
    int32_t blocksRead;
  } cases[] = {
      {"missing pool folder", [&](SpeedTestInputs& in, ShownProgress&) { in.poolFolder = pool / "gone"; },
       SpeedTestOutcome::kCannotOpen, false, 0},
      {"file removed before reading",
       [&](SpeedTestInputs&, ShownProgress& p) {
         // This hook fires at "Writing..." and again with the speed. Waiting for the second call
         // removes the file only after the write pass has succeeded.
         p.onWriteStatus = [&](const std::string& text) {
           if (text != SpeedTest::kWriting) RemoveFile(file);
         };
       },
       SpeedTestOutcome::kCannotOpen, true, 0},
      {"file cut short before reading",
       [&](SpeedTestInputs&, ShownProgress& p) {
         // 1000 whole blocks can still be read; the next one yields 100 bytes, which must count as
         // an error and not as the end of the pass.
         p.onReadStatus = [&](const std::string&) { ResizeFile(file, 1000 * SpeedTest::kBlockBytes + 100); };
       },
       SpeedTestOutcome::kReadError, true, 1000},
  };
  for (const auto& test : cases) {
    ShownProgress progress;
    SpeedTestInputs inputs = Inputs();
    test.arrange(inputs, progress);
    SpeedTest speedTest(inputs);
    EXPECT_EQ(speedTest.Run(progress), test.outcome) << test.what;
    EXPECT_EQ(progress.read, test.blocksRead) << test.what;
    EXPECT_EQ(progress.readStatus,
              test.reachedReading ? std::vector<std::string>{"Reading..."} : std::vector<std::string>{})
        << test.what;
    EXPECT_EQ(speedTest.ReadSpeed().tracks, 0) << test.what;
    EXPECT_FALSE(PathExists(file)) << test.what;
  }
}

TEST_F(SpeedTestRun, ATestFileItCouldNotCreateIsLeftAlone) {
  // A folder under the test file's name makes the open fail. Cleanup must then not remove what the
  // run did not create.
  ASSERT_TRUE(MakeFolder(TestFile()));
  SpeedTest test(Inputs());
  EXPECT_EQ(test.Run(shown), SpeedTestOutcome::kCannotOpen);
  EXPECT_EQ(shown.writeStatus, std::vector<std::string>{"Writing..."});
  EXPECT_TRUE(IsFolder(TestFile()));
}

TEST(MicrosecondClock, MovesOnAtLeastAsFarAsASleep) {
  const int64_t before = MicrosecondClock();
  SleepMilliseconds(2);
  const int64_t after = MicrosecondClock();
  // 2 ms are 2000 microseconds, so a clock counting in another unit such as milliseconds fails. A
  // sleep may last longer, hence no upper limit.
  EXPECT_GE(after - before, 2000);
}
