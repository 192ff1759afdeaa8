#include "pool/interrupted_clips.h"

#include <gtest/gtest.h>

#include "pool/thumbnail_file.h"
#include "tests/pool/pool_fixture.h"

namespace {

using InterruptedClipsTest = PoolTest;

// A clip as a killed writer leaves it: the placeholder header (or that of an earlier length, or of a
// recording's last checkpoint), then every sample that reached the disk, possibly half of one more.
constexpr int32_t kPlaceholder = -1, kCheckpoint = -2;
void WriteUnfinishedClip(const std::string& path, int32_t samples, int32_t headerSamples, bool halfSample) {
  FileHandle file = OpenSampleFile(path, "wb", 0);
  ASSERT_TRUE(file);
  std::vector<int16_t> data(static_cast<size_t>(samples));
  for (int32_t i = 0; i < samples; ++i) data[static_cast<size_t>(i)] = static_cast<int16_t>(i * 7);
  ASSERT_EQ(WriteClipSamples(file.get(), data.data(), data.size()), data.size());
  if (headerSamples >= 0) {
    ASSERT_TRUE(WriteClipHeader(file.get(), kClipHeaderBytes + 2 * headerSamples));
  }
  if (headerSamples == kCheckpoint) {
    ASSERT_TRUE(CheckpointSampleFile(file.get()));
  }
  if (halfSample) fputc(0x55, file.get());
  ASSERT_TRUE(CloseFile(std::move(file)));  // never finished
}

uint32_t Le32At(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
         static_cast<uint8_t>(bytes[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

TEST_F(InterruptedClipsTest, UnfinishedHeadersAreRepairedFromWhatTheFileHolds) {
  const struct {
    int32_t samples, headerSamples;
    bool halfSample;
  } kCases[] = {
      {30000, kPlaceholder, false},  // a take killed before its first checkpoint
      {30000, kCheckpoint, false},   // right after a checkpoint: only the RIFF size says it was not finished
      {30000, 11025, true},          // an earlier length, and half a sample that never completed
      {10, kPlaceholder, true},
  };
  for (const auto& c : kCases) {
    const std::string path = Path(PoolFileKind::kSamples, 4);
    WriteUnfinishedClip(path, c.samples, c.headerSamples, c.halfSample);
    ASSERT_TRUE(RepairSampleFile(path)) << c.samples << " " << c.headerSamples;
    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 44u + 2 * static_cast<size_t>(c.samples));
    EXPECT_EQ(Le32At(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Le32At(bytes, 40), bytes.size() - 44);
    EXPECT_EQ(pool.SampleCount(4), c.samples);
    EXPECT_FALSE(RepairSampleFile(path));  // whole now
  }
}

TEST_F(InterruptedClipsTest, FinishedForeignAndBusyFilesAreLeftAlone) {
  WriteClip(home.path(), 1, {1, 2, 3});
  const std::string foreign = Path(PoolFileKind::kSamples, 2);
  WriteBytes(foreign, std::string(100, 'x'));
  const std::string busy = Path(PoolFileKind::kSamples, 3);
  WriteUnfinishedClip(busy, 500, kPlaceholder, false);
  FileHandle writer = OpenFile(busy, "rb+");  // a recording in another process holds its file
  ASSERT_TRUE(TryLockFile(writer.get()));

  EXPECT_FALSE(RepairSampleFile(Path(PoolFileKind::kSamples, 1)));
  EXPECT_FALSE(RepairSampleFile(foreign));
  EXPECT_EQ(ReadBytes(foreign), std::string(100, 'x'));
  EXPECT_TRUE(RecoverInterruptedClips(home.path(), notice).empty());
  writer.reset();  // the writer was killed
  EXPECT_EQ(RecoverInterruptedClips(home.path(), notice), std::vector<int32_t>{3});
}

TEST_F(InterruptedClipsTest, RecoveredClipsGetNewThumbnailsAndAreNamedOnce) {
  WriteUnfinishedClip(Path(PoolFileKind::kSamples, 12), 5120, kCheckpoint, false);
  WriteUnfinishedClip(Path(PoolFileKind::kSamples, 3), 1024, 512, false);
  WriteBytes(Path(PoolFileKind::kThumbnail, 12), "\x01\x02");  // the pairs written before the kill
  const std::vector<int32_t> clips = RecoverInterruptedClips(home.path(), notice);
  EXPECT_EQ(clips, (std::vector<int32_t>{3, 12}));
  EXPECT_EQ(FileSize(Path(PoolFileKind::kThumbnail, 12)), 2 * 10);  // a pair per 512 samples
  EXPECT_TRUE(RecoverInterruptedClips(home.path(), notice).empty());
  EXPECT_EQ(RecoveredClipsText(clips, home.path()),
            "Recordings that were not finished were recovered as clip(s) 003, 012.\r\rThey are in the Audio "
            "Pool:\r#000080" +
                home.path());
}

}  // namespace
