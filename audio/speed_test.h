#pragma once
// The storage speed test: writes a 2 MB file into the pool folder and reads it back, through streams buffered
// as the engine buffers its recording file and clip streams, then rates both speeds. The dialog only shows
// what the test reports through SpeedTestProgress and its results.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/preference_sections.h"

// What a running test shows. The base shows nothing, for headless runs.
class SpeedTestProgress {
 public:
  virtual ~SpeedTestProgress() = default;
  virtual void WriteStatus(const std::string& /*text*/) {}
  virtual void ReadStatus(const std::string& /*text*/) {}
  // `done` of SpeedTest::kBlocks. Called inside the timed loops, so anything slow belongs only to every
  // SpeedTest::kRedrawBlocks-th block.
  virtual void BlockWritten(int32_t /*done*/) {}
  virtual void BlockRead(int32_t /*done*/) {}
};

struct SpeedTestInputs {
  std::string poolFolder;
  int32_t readCacheSize = CacheSettings::kDefaultRead;
  int32_t writeCacheSize = CacheSettings::kDefaultWrite;
  int32_t freeKiB = 0;  // of the pool folder's volume, as last measured
};

enum class SpeedTestOutcome {
  kNotRun,
  kRan,             // both speeds and ratings are known
  kNotEnoughSpace,  // nothing was written; show kNoticeTitle with kNotEnoughSpaceText
  kCannotOpen,      // the test file could not be created or reopened; no result
  kWriteError,      // a write or the closing flush failed; no result
  kReadError,       // the file came back short; no result
};

struct SpeedMeasurement {
  double megabytesPerSecond = 0;
  int32_t tracks = 0;  // mono 16-bit 44 100 Hz tracks the speed carries
};

class SpeedTest {
 public:
  static constexpr const char* kFileName = "TEST.TMP";
  static constexpr int32_t kBlockBytes = 2048;
  static constexpr int32_t kBlocks = 1024;
  static constexpr int32_t kRedrawBlocks = 25;
  // The test refuses to run with this much free space or less.
  static constexpr int32_t kRefusedFreeKiB = 2048;
  static constexpr double kTracksPerMegabyteSecond = 11.888486001307735;
  // Shorter passes are taken as this long, so a pass that the clock cannot see gives a finite speed.
  static constexpr int64_t kShortestPassMicroseconds = 1000;

  static constexpr const char* kWriting = "Writing...";
  static constexpr const char* kReading = "Reading...";
  static constexpr const char* kNoticeTitle = "Speed Test";
  static constexpr const char* kNotEnoughSpaceText =
      "You must have at least 4Mb of free memory to perform this test";
  static constexpr const char* kResultsTitle = "Test Results";

  // Microseconds on a monotonic clock; tests give a scripted one.
  using Clock = std::function<int64_t()>;

  explicit SpeedTest(SpeedTestInputs inputs);
  SpeedTest(SpeedTestInputs inputs, Clock clock);

  // Runs the whole test; the test file is gone afterwards, whatever the outcome.
  SpeedTestOutcome Run(SpeedTestProgress& progress);
  SpeedTestOutcome Run();

  SpeedTestOutcome Outcome() const { return outcome_; }
  const SpeedMeasurement& WriteSpeed() const { return write_; }
  const SpeedMeasurement& ReadSpeed() const { return read_; }
  // The results notice's text, with colour markup and carriage returns; meaningful after kRan.
  std::string ResultsText() const { return FormatResults(write_, read_, inputs_.poolFolder); }
  // The notice the user is shown after a run: the results, the refusal, or why the disk could not take it.
  struct Notice {
    const char* title;
    std::string text;
  };
  Notice OutcomeNotice() const;
  std::string TestFilePath() const;

  // Speed and tracks of 2 MB moved in the given time.
  static SpeedMeasurement Measure(int64_t elapsedMicroseconds);
  static const char* WriteRating(double megabytesPerSecond);
  static const char* ReadRating(double megabytesPerSecond);
  // "Write Speed: 0.50MB/s (5 tracks)" and the read line.
  static std::string WriteStatusText(const SpeedMeasurement& speed);
  static std::string ReadStatusText(const SpeedMeasurement& speed);
  static std::string FormatResults(const SpeedMeasurement& write, const SpeedMeasurement& read,
                                   std::string_view poolFolder);

 private:
  using Block = std::vector<uint32_t>;  // whole words keep it 4-byte aligned
  SpeedTestOutcome WritePass(const std::string& path, const Block& block, bool& created,
                             SpeedTestProgress& progress);
  SpeedTestOutcome ReadPass(const std::string& path, Block& block, SpeedTestProgress& progress);

  SpeedTestInputs inputs_;
  Clock clock_;
  SpeedTestOutcome outcome_ = SpeedTestOutcome::kNotRun;
  SpeedMeasurement write_;
  SpeedMeasurement read_;
};
