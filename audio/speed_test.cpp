/*
 * Times a sequential write and then a read of one file, and turns the times into speeds, track
 * counts and worded ratings. Run owns the sequence: it checks the free space, calls WritePass,
 * calls ReadPass only if the write succeeded, removes the file and clears both measurements on
 * failure. Measure converts a pass's time, and OutcomeNotice turns the stored outcome into the
 * title and text to show. The clock is read once at the start and once at the end of a pass, so a
 * scripted clock needs four values for a full run.
 */
#include "audio/speed_test.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "foundation/op_result.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/read_stream.h"

namespace {

// 1024 blocks of 2048 bytes come to exactly 2.0; the cast comes first so the product is computed
// in floating point.
constexpr double kMegabytesMoved =
    static_cast<double>(SpeedTest::kBlocks) * SpeedTest::kBlockBytes / (1024.0 * 1024.0);

constexpr const char* kRatings[] = {"(pathetic)", "(poor)",      "(satisfactory)",
                                    "(good)",     "(very good)", "(excellent)"};
// The lowest speed of each rating after the first, in MB/s.
constexpr double kWriteSteps[] = {0.3, 0.4, 0.6, 0.8, 1.0};
constexpr double kReadSteps[] = {0.8, 0.9, 1.0, 1.2, 1.5};
// Rate can return an index equal to the number of steps, so there must be one more rating than
// steps.
static_assert(std::size(kRatings) == std::size(kWriteSteps) + 1 &&
              std::size(kWriteSteps) == std::size(kReadSteps));

// Counts the steps the speed has reached, a step's own value included. A write at 0.65 MB/s passes
// 0.3, 0.4 and 0.6, so the index is 3, "(good)". The steps must be ascending, because the count
// stops at the first one not reached.
const char* Rate(double speed, const double (&steps)[std::size(kWriteSteps)]) {
  size_t rating = 0;
  while (rating < std::size(steps) && speed >= steps[rating]) ++rating;
  return kRatings[rating];
}

// `format` must take exactly one double; a longer result is cut to the buffer, not written past
// it.
std::string SpeedText(const char* format, double speed) {
  char text[64];
  snprintf(text, sizeof text, format, speed);
  return text;
}

// `format` must take the speed as a double and then the tracks as an int, in that order.
std::string StatusText(const char* format, const SpeedMeasurement& speed) {
  char text[96];
  snprintf(text, sizeof text, format, speed.megabytesPerSecond, speed.tracks);
  return text;
}

// The recording file's and the clip streams' own rules for a cache size that is not positive.
size_t WriteBufferBytes(int32_t writeCacheSize) {
  // A negative size converted straight to size_t would become enormous.
  return static_cast<size_t>(std::max(writeCacheSize, 0));
}
size_t ReadBufferBytes(int32_t readCacheSize) {
  return static_cast<size_t>(readCacheSize > 0 ? readCacheSize : 4096);
}

}  // namespace

SpeedTest::SpeedTest(SpeedTestInputs inputs) : SpeedTest(std::move(inputs), MicrosecondClock) {}

SpeedTest::SpeedTest(SpeedTestInputs inputs, Clock clock)
    : inputs_(std::move(inputs)), clock_(std::move(clock)) {}

std::string SpeedTest::TestFilePath() const {
  return JoinPath(inputs_.poolFolder, kFileName);
}

SpeedTestOutcome SpeedTest::Run() {
  SpeedTestProgress headless;
  return Run(headless);
}

SpeedTestOutcome SpeedTest::Run(SpeedTestProgress& progress) {
  // Clears the previous run's speeds, so a refusal does not leave them standing beside the new
  // outcome.
  write_ = read_ = {};
  if (inputs_.freeKiB <= kRefusedFreeKiB) return outcome_ = SpeedTestOutcome::kNotEnoughSpace;
  // 512 zeroed words; the write pass sends them out and the read pass overwrites them.
  Block block(kBlockBytes / sizeof(uint32_t), 0);
  const std::string path = TestFilePath();
  bool created = false;
  outcome_ = WritePass(path, block, created, progress);
  if (outcome_ == SpeedTestOutcome::kRan) outcome_ = ReadPass(path, block, progress);
  // A file that could not be created is not ours to delete; one that was is never left behind.
  if (created) RemoveFile(path);
  // When only the read pass fails, write_ already holds a speed; it is dropped as well, so results
  // exist for both passes or neither.
  if (outcome_ != SpeedTestOutcome::kRan) write_ = read_ = {};
  return outcome_;
}

SpeedTestOutcome SpeedTest::WritePass(const std::string& path, const Block& block, bool& created,
                                      SpeedTestProgress& progress) {
  progress.WriteStatus(kWriting);
  FileHandle file = OpenFile(path, "wb", WriteBufferBytes(inputs_.writeCacheSize));
  if (!file) return SpeedTestOutcome::kCannotOpen;
  // Set as soon as the file exists, so that Run also deletes it after a failed write, sync or
  // close.
  created = true;
  // Started after the open, so creating the file is not counted.
  const int64_t start = clock_();
  for (int32_t done = 1; done <= kBlocks; ++done) {
    if (!WriteFileBytes(file.get(), block.data(), kBlockBytes)) return SpeedTestOutcome::kWriteError;
    progress.BlockWritten(done);
  }
  // Timed until the data is on the disk: the system's cache would take it far faster than the disk can.
  if (!SyncStream(file.get())) return SpeedTestOutcome::kWriteError;
  // Taken after the sync but before the close, whose time is therefore left out.
  const int64_t elapsed = clock_() - start;
  // A speed is shown only for a file that was written whole.
  if (!CloseFile(std::move(file))) return SpeedTestOutcome::kWriteError;
  write_ = Measure(elapsed);
  progress.WriteStatus(WriteStatusText(write_));
  return SpeedTestOutcome::kRan;
}

SpeedTestOutcome SpeedTest::ReadPass(const std::string& path, Block& block, SpeedTestProgress& progress) {
  progress.ReadStatus(kReading);
  // The file was just written, so the system still holds it in memory: the read must come from the disk.
  DropCachedPages(path);
  // A stream of its own, opened after the pages are dropped, so none of the write pass's buffering
  // carries over.
  ReadStream file(ReadBufferBytes(inputs_.readCacheSize));
  if (!file.Open(path.c_str())) return SpeedTestOutcome::kCannotOpen;
  const int64_t start = clock_();
  for (int32_t done = 1; done <= kBlocks; ++done) {
    // Only the length is checked, not the contents: a block that comes back short ends the test.
    if (file.Read(block.data(), kBlockBytes) != kBlockBytes) return SpeedTestOutcome::kReadError;
    progress.BlockRead(done);
  }
  const int64_t elapsed = clock_() - start;
  file.Close();
  read_ = Measure(elapsed);
  progress.ReadStatus(ReadStatusText(read_));
  return SpeedTestOutcome::kRan;
}

// Reads the outcome stored by the last Run. The two cases that break share the return after the
// switch.
SpeedTest::Notice SpeedTest::OutcomeNotice() const {
  switch (outcome_) {
    case SpeedTestOutcome::kRan:
      return {kResultsTitle, ResultsText()};
    case SpeedTestOutcome::kNotEnoughSpace:
      return {kNoticeTitle, kNotEnoughSpaceText};
    case SpeedTestOutcome::kCannotOpen:
      return {kNoticeTitle, OpResultMessage(kOpOpenError)};
    case SpeedTestOutcome::kReadError:
      return {kNoticeTitle, OpResultMessage(kOpReadError)};
    case SpeedTestOutcome::kWriteError:
    case SpeedTestOutcome::kNotRun:
      break;
  }
  return {kNoticeTitle, OpResultMessage(kOpWriteError)};
}

// A pass of 4,000,000 microseconds gives 2 / 4 = 0.5 MB/s, and 0.5 x 11.888 = 5.94 is truncated to
// 5 tracks. The lower limit on the time also keeps a zero or negative interval from reaching the
// division.
SpeedMeasurement SpeedTest::Measure(int64_t elapsedMicroseconds) {
  // At most 2000 MB/s, so the track count always fits.
  const double seconds = static_cast<double>(std::max(elapsedMicroseconds, kShortestPassMicroseconds)) * 1e-6;
  const double speed = kMegabytesMoved / seconds;
  return {speed, static_cast<int32_t>(speed * kTracksPerMegabyteSecond)};
}

const char* SpeedTest::WriteRating(double megabytesPerSecond) {
  return Rate(megabytesPerSecond, kWriteSteps);
}

// Reads are held to higher steps than writes: 1.0 MB/s is "(excellent)" for a write but "(good)"
// for a read.
const char* SpeedTest::ReadRating(double megabytesPerSecond) {
  return Rate(megabytesPerSecond, kReadSteps);
}

std::string SpeedTest::WriteStatusText(const SpeedMeasurement& speed) {
  return StatusText("Write Speed: %.2fMB/s (%d tracks)", speed);
}

std::string SpeedTest::ReadStatusText(const SpeedMeasurement& speed) {
  return StatusText("Read Speed: %.2fMB/s (%d tracks)", speed);
}

// Ratings come from the unrounded speeds, so a write at 0.998 MB/s prints as 1.00 yet rates "(very
// good)". The folder is appended, not passed through a format, so a percent sign in it stays as it
// is.
std::string SpeedTest::FormatResults(const SpeedMeasurement& write, const SpeedMeasurement& read,
                                     std::string_view poolFolder) {
  std::string text = "The test results for the selected media are as follows:\r\r";
  text += "#000080Write Speed:  #000000";
  text += SpeedText("%.2fMb/s ", write.megabytesPerSecond);
  text += WriteRating(write.megabytesPerSecond);
  text += "\r#000080Read Speed:  #000000";
  text += SpeedText("%.2fMb/s ", read.megabytesPerSecond);
  text += ReadRating(read.megabytesPerSecond);
  text += "\r\r#000080Path#000000 = ";
  text += poolFolder;
  return text;
}
