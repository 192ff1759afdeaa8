/*
 * Writes a clip whose samples count upward, then opens, reads, skips, closes and reopens streams
 * on it, so each sample read reveals the stream's position. Offsets are given in samples, while
 * Tell and Skip work in bytes of the file, whose samples start at byte 44. The later tests show
 * the effect of the buffer size and the building of the paths that Reopen takes.
 */
#include "pool/clip_stream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "tests/pool/pool_fixture.h"

namespace {

constexpr int32_t kReadCache = 32768;

class ClipStreamTest : public ::testing::Test {
 protected:
  ClipStreamTest() {
    std::vector<int16_t> samples(30000);
    // 30000 values stay below the int16_t limit of 32767, so none wraps and each index is unique.
    std::iota(samples.begin(), samples.end(), int16_t{0});
    WriteClip(folder.path(), 1, samples);
  }

  // Sample values equal their index, so a read shows where the stream was.
  int16_t Next(ClipStream& stream) {
    int16_t sample = -1;
    EXPECT_EQ(stream.Read(&sample, 1), 1u);
    return sample;
  }

  TempFolder folder;
};

TEST_F(ClipStreamTest, OpensAtTheSampleOffsetAndReadsSkipsAndTells) {
  // Positions are 44 + 2 * offset, so 22050 gives 44144; a negative offset starts at the first
  // sample.
  const struct {
    int64_t offset;
    int64_t position;
  } kCases[] = {{0, 44}, {22050, 44144}, {-5, 44}};
  for (const auto& c : kCases) {
    ClipStream stream = ClipStream::Open(folder.path(), 1, c.offset, kReadCache);
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.Tell(), c.position) << c.offset;
    EXPECT_EQ(Next(stream), (c.position - 44) / 2) << c.offset;
  }

  ClipStream stream = ClipStream::Open(folder.path(), 1, 22050, kReadCache);
  // 200 bytes are 100 samples, which moves the stream from sample 22050 to 22150.
  ASSERT_TRUE(stream.Skip(200));
  EXPECT_EQ(stream.Tell(), 44344);
  EXPECT_EQ(Next(stream), 22150);
  // Sample 22150 is already consumed, so 7849 remain and the request for 10000 comes back short.
  std::vector<int16_t> rest(10000);
  EXPECT_EQ(stream.Read(rest.data(), rest.size()), 30000u - 22151u);  // the clip ended
  EXPECT_EQ(rest[0], 22151);
  EXPECT_EQ(stream.Read(rest.data(), rest.size()), 0u);
  stream.Close();
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_EQ(stream.Read(rest.data(), 1), 0u);
  EXPECT_EQ(stream.Tell(), -1);
  EXPECT_FALSE(stream.Skip(2));
}

TEST_F(ClipStreamTest, AMissingClipGivesAClosedStream) {
  EXPECT_FALSE(ClipStream::Open(folder.path(), 2, 0, kReadCache).IsOpen());
}

TEST_F(ClipStreamTest, ReadsComeFromABufferOfTheReadCacheSize) {
  // A sample changed on disk after the first read shows only when the stream reads past its buffer.
  const struct {
    // Sample 10000 lies at byte 20044: inside the first 32768 bytes, which keep the old value, but
    // far beyond the first 1024, so the small buffer fetches the changed one.
    int32_t cache;
    int16_t seen;
  } kCases[] = {{kReadCache, 10000}, {1024, -1}};
  for (const auto& c : kCases) {
    ClipStream stream = ClipStream::Open(folder.path(), 1, 0, c.cache);
    ASSERT_EQ(Next(stream), 0);
    FileHandle file = OpenFile(PoolFilePath(folder.path(), PoolFileKind::kSamples, 1), "rb+");
    const int16_t changed[] = {-1, 10000};
    ASSERT_EQ(fseek(file.get(), 44 + 2 * 10000, SEEK_SET), 0);
    ASSERT_EQ(fwrite(&changed[0], 2, 1, file.get()), 1u);
    // Without the flush the new value could still sit in this handle's own buffer, unseen by the
    // stream.
    ASSERT_EQ(fflush(file.get()), 0);

    // Together with the first sample this makes 10000 read, so the next one is the changed sample.
    std::vector<int16_t> before(9999);
    ASSERT_EQ(stream.Read(before.data(), before.size()), before.size());
    EXPECT_EQ(Next(stream), c.seen) << c.cache;

    // Puts the original value back, since the next case reads the same file.
    ASSERT_EQ(fseek(file.get(), 44 + 2 * 10000, SEEK_SET), 0);
    ASSERT_EQ(fwrite(&changed[1], 2, 1, file.get()), 1u);
  }
}

}  // namespace

namespace {

TEST_F(ClipStreamTest, ReopensWithItsOwnBufferForAnotherClip) {
  WriteClip(folder.path(), 2, std::vector<int16_t>(100, 7));
  char path[256];
  ClipStream stream(kReadCache);
  ASSERT_GT(FormatPoolFilePath(path, folder.path(), PoolFileKind::kSamples, 1), 0u);
  ASSERT_TRUE(stream.Reopen(path, 5));
  EXPECT_EQ(Next(stream), 5);
  ASSERT_GT(FormatPoolFilePath(path, folder.path(), PoolFileKind::kSamples, 2), 0u);
  ASSERT_TRUE(stream.Reopen(path, 0));
  EXPECT_EQ(Next(stream), 7);
  // A failed reopen doesn't fall back to the clip that was open before.
  EXPECT_FALSE(stream.Reopen((folder / "none.wav").c_str(), 0));
  EXPECT_FALSE(stream.IsOpen());

  // A path that does not fit is refused rather than cut.
  char small[16];
  EXPECT_EQ(FormatPoolFilePath(small, folder.path(), PoolFileKind::kSamples, 1), 0u);
  // The result is the length without the terminator, 19 here, which leaves 0 free to mean failure.
  EXPECT_EQ(FormatPoolFilePath(path, "/pool/", PoolFileKind::kSamples, 0),
            std::string("/pool/Clipboard.wav").size());
  EXPECT_STREQ(path, "/pool/Clipboard.wav");
}

}  // namespace
