/*
 * Checks the life of a clip's WAV file: it is created with a placeholder header, filled with
 * 16-bit samples from byte 44 on, and finished by writing the sizes that follow from its length.
 * The low-level calls and the ClipFile wrapper, which finishes a written clip when it goes out of
 * scope, are both tested by reading the bytes back. Other cases cover lost writes, files at the
 * size limit, and the search for the first loud sample. A table test also pins the text of each
 * operation result.
 */
#include "pool/clip_file.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstring>

#include "foundation/op_result.h"
#include "tests/pool/pool_fixture.h"

namespace {

// Reads in the host's byte order, which gives the file's little-endian value on a little-endian
// machine. The caller must make sure that four bytes are there.
uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  memcpy(&value, bytes.data() + at, 4);
  return value;
}

std::string Samples(std::initializer_list<int16_t> values) {
  return std::string(reinterpret_cast<const char*>(std::data(values)), values.size() * 2);
}

TEST(OpResultTest, EveryCodeHasItsMessage) {
  // Code 11 shares its text with the codes outside the range, tried here with 16 and -1.
  const struct {
    int code;
    const char* message;
  } kCases[] = {
      {0, ""},
      {1, "Out of memory!"},
      {2, "File Read Error!"},
      {3, "File Write Error!"},
      {4, "Audio Pool Full!"},
      {5, "Open/Create File Error"},
      {6, "No Selection / No Data Specified"},
      {7, "Low Memory"},
      {8, "Invalid File format!\r\rRequired format 44.1Kb/s 8/16bit mono/stereo."},
      {9, "Operation Aborted!"},
      {10, "Project has reached it's number of clips"},
      {11, "ERROR: Unknown Error"},
      {12, "Incompatible File Version"},
      {13, "XML Parse Error"},
      {14, "Stop the recording first!"},
      {15,
       "The Audio Pool folder of this project cannot be found.\r\rChoose a folder with \"Project Folder...\" "
       "before recording."},
      {16, "ERROR: Unknown Error"},
      {-1, "ERROR: Unknown Error"},
  };
  for (const auto& c : kCases) EXPECT_STREQ(OpResultMessage(c.code), c.message) << c.code;
}

TEST(ClipFileTest, CreatedFileHoldsThePlaceholderUntilFinished) {
  TempFolder folder;
  const std::string path = folder / "S00001.WAV";
  FileHandle file = OpenSampleFile(path, "wb", 4096);
  ASSERT_TRUE(file);
  // Opening for writing leaves the position just past the header, ready for the first sample.
  EXPECT_EQ(ftello(file.get()), 44);
  ASSERT_TRUE(CloseFile(std::move(file)));
  const std::string placeholder = ReadBytes(path);
  ASSERT_EQ(placeholder.size(), 44u);
  // The placeholders are the sizes an empty file would give, 0 - 8 and 0 - 44, as unsigned 32-bit
  // values.
  EXPECT_EQ(placeholder.substr(4, 4), "\xF8\xFF\xFF\xFF");
  EXPECT_EQ(placeholder.substr(40, 4), "\xD4\xFF\xFF\xFF");

  ASSERT_EQ(FinishSampleFile(OpenSampleFile(path, "rb+", 0)), kOpSuccess);
  const std::string header = ReadBytes(path);
  // The length is passed explicitly because the header contains zero bytes, at which the string
  // would otherwise end.
  const std::string expected(
      "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0data\0\0\0\0", 44);
  EXPECT_EQ(header, expected);
}

TEST(ClipFileTest, FinishingSizesTheFileFromItsLength) {
  TempFolder folder;
  const std::string path = folder / "S00002.WAV";
  FileHandle file = OpenSampleFile(path, "wb", 0);
  const int16_t one = -2;
  ASSERT_EQ(WriteClipSamples(file.get(), &one, 1), 1u);
  // The handle is moved in and closed there, so the bytes can be read back right afterwards.
  ASSERT_EQ(FinishSampleFile(std::move(file)), kOpSuccess);
  std::string bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), 46u);
  // The two sizes are the file length less 8 and less 44: 46 gives 38 and 2.
  EXPECT_EQ(Le32(bytes, 4), 38u);
  EXPECT_EQ(Le32(bytes, 40), 2u);
  EXPECT_EQ(ClipSampleCount(folder.path(), 2), 1);

  // Updating in place: overwrite sample 0, then append two more beyond the end.
  file = OpenSampleFile(path, "rb+", 0);
  const int16_t more[] = {7, 8, 9};
  // Writing starts at byte 44 again, so the first value replaces sample 0 and the file grows to 50
  // bytes, giving sizes of 42 and 6.
  ASSERT_EQ(WriteClipSamples(file.get(), more, 3), 3u);
  ASSERT_EQ(FinishSampleFile(std::move(file)), kOpSuccess);
  bytes = ReadBytes(path);
  EXPECT_EQ(bytes.substr(44), Samples({7, 8, 9}));
  EXPECT_EQ(Le32(bytes, 4), 42u);
  EXPECT_EQ(Le32(bytes, 40), 6u);
}

TEST(ClipFileTest, FinishReportsALostWrite) {
  // This Linux device can be opened, but writing to it fails as if the disk were full.
  FileHandle file = OpenSampleFile("/dev/full", "wb", 0);
  ASSERT_TRUE(file);
  const int16_t sample = 1;
  // The result isn't checked, since stdio may only buffer the sample; the error has to show up
  // when the file is finished.
  WriteClipSamples(file.get(), &sample, 1);
  EXPECT_EQ(FinishSampleFile(std::move(file)), kOpWriteError);
}

TEST(ClipFileTest, SampleCountsAreNeverNegativeAndStopAtTheHeaderLimit) {
  // Lengths up to the header's 44 bytes give no samples, and an odd byte at the end is dropped: 47
  // leaves 3 bytes, which is one sample.
  const struct {
    int64_t length;
    int32_t samples;
  } kCases[] = {{0, 0}, {10, 0}, {44, 0}, {45, 0}, {46, 1}, {47, 1}, {5'000'000'000, kMaxClipSamples}};
  for (const auto& c : kCases) EXPECT_EQ(SamplesInFileLength(c.length), c.samples) << c.length;

  TempFolder folder;
  EXPECT_EQ(ClipSampleCount(folder.path(), 3), 0);
  WriteBytes(folder / "S00003.WAV", "RIFF");
  EXPECT_EQ(ClipSampleCount(folder.path(), 3), 0);
}

TEST(ClipFileTest, WritesStopBeforeTheSizesWouldWrap) {
  TempFolder folder;
  const std::string path = folder / "S00004.WAV";
  FileHandle file = OpenSampleFile(path, "wb", 0);
  ASSERT_TRUE(file);
  // A sparse file two samples short of the largest clip.
  ASSERT_EQ(fseeko(file.get(), kMaxClipFileBytes - 4, SEEK_SET), 0);
  const int16_t samples[4] = {1, 2, 3, 4};
  // Only 4 bytes are left below the limit, so two of the four samples are written, and the next
  // call writes none.
  EXPECT_EQ(WriteClipSamples(file.get(), samples, 4), 2u);
  EXPECT_EQ(WriteClipSamples(file.get(), samples, 4), 0u);
  ASSERT_EQ(FinishSampleFile(std::move(file)), kOpSuccess);
  std::string header(44, '\0');
  // Only the header is read, because the file's length is nearly 4 GiB.
  FileHandle reader = OpenFile(path, "rb");
  ASSERT_EQ(fread(header.data(), 1, header.size(), reader.get()), header.size());
  // Adding 8 back gives a file length of 0xFFFFFFFE, the largest even length that fits in 32 bits.
  EXPECT_EQ(Le32(header, 4), 0xFFFFFFF6u);
  EXPECT_EQ(Le32(header, 40), 0xFFFFFFD2u);
  EXPECT_EQ(ClipSampleCount(folder.path(), 4), kMaxClipSamples);
}

TEST(ClipFileTest, ClipZeroIsTheClipboardAndWrittenClipsAreFinishedOnClose) {
  TempFolder folder;
  {
    std::optional<ClipFile> clip = ClipFile::Open(folder.path(), 0, "wb");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Path(), folder / "Clipboard.wav");
    const int16_t samples[] = {5, 6};
    // Written straight to the stream, so DataBytes must also count samples that may still be in
    // the stdio buffer.
    fwrite(samples, 2, 2, clip->Stream());
    EXPECT_EQ(clip->DataBytes(), 4);
    EXPECT_EQ(ftello(clip->Stream()), 48);  // the position is kept
  }                                         // finished when it goes out of scope
  EXPECT_EQ(Le32(ReadBytes(folder / "Clipboard.wav"), 40), 4u);

  std::optional<ClipFile> clip = ClipFile::Open(folder.path(), 0, "rb");
  ASSERT_TRUE(clip);
  EXPECT_EQ(ftello(clip->Stream()), 44);
  // Closing with true also deletes the file, and from then on DataBytes reports -1.
  EXPECT_EQ(clip->Close(true), kOpSuccess);
  EXPECT_EQ(clip->DataBytes(), -1);
  EXPECT_FALSE(PathExists(folder / "Clipboard.wav"));
  // Opening for reading neither succeeds for an absent clip nor creates a file for it.
  EXPECT_FALSE(ClipFile::Open(folder.path(), 5, "rb"));
  EXPECT_FALSE(PathExists(folder / "S00005.WAV"));
}

TEST(ClipFileTest, ReadOnlyClipsAreClosedUntouched) {
  TempFolder folder;
  const std::string bytes = std::string(44, 'x') + Samples({1, 2});  // a header this system did not write
  WriteBytes(folder / "S00006.WAV", bytes);
  std::optional<ClipFile> clip = ClipFile::Open(folder.path(), 6, "rb");
  ASSERT_TRUE(clip);
  // The count comes from the file's length, as this header holds no usable size.
  EXPECT_EQ(clip->DataBytes(), 4);
  EXPECT_EQ(clip->Close(false), kOpSuccess);
  EXPECT_EQ(ReadBytes(folder / "S00006.WAV"), bytes);
}

TEST(ClipFileTest, FirstLoudSampleCountsFromOne) {
  // A sample is loud from a magnitude of 15000 in either direction; 14999 is not enough. In the
  // second case the third sample is the first to reach it, so the result is 3, and 0 means that
  // none does.
  const struct {
    std::vector<int16_t> samples;
    int32_t index;
  } kCases[] = {
      {{-15000, 0, 0}, 1}, {{0, 14999, -15000, 20000}, 3}, {{0, 0, 0, 0}, 0}, {{14999, -14999}, 0}, {{}, 0},
  };
  for (const auto& c : kCases) {
    TempFolder folder;
    WriteClip(folder.path(), 1, c.samples);
    EXPECT_EQ(FirstLoudSample(folder.path(), 1), c.index);
  }
  TempFolder empty;
  // A clip without a file gives 0, the same as a quiet one.
  EXPECT_EQ(FirstLoudSample(empty.path(), 1), 0);
}

TEST(ClipFileTest, FirstLoudSampleLooksPastTheFirstReadBlock) {
  TempFolder folder;
  std::vector<int16_t> samples(40000, 100);
  // Index 33000 counts from zero, so the expected result is 33001.
  samples[33000] = 32767;
  WriteClip(folder.path(), 1, samples);
  EXPECT_EQ(FirstLoudSample(folder.path(), 1), 33001);
}

}  // namespace
