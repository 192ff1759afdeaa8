/*
 * Exports a short song of constant levels as WAV and as MP3 and checks the files byte by byte,
 * from headers and tags to the sound itself. The WAV must equal a mixdown of the same song
 * exactly; the MP3 is lossy, so its frame headers are walked and its decoded sound is compared by
 * averages over stretches of known level. The last test runs both formats through the same
 * failures and cancels, where an earlier file at the path must survive unchanged.
 */
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editing/export_mp3.h"
#include "editing/export_wav.h"
#include "editing/mixdown.h"
#include "foundation/op_result.h"
#include "tests/editing/mix_fixture.h"

namespace {

// Reads a little-endian number of up to four bytes; the bytes 44 AC 00 00 give 44 100. The cast to
// uint8_t keeps bytes from 0x80 up from being sign-extended into the higher bits.
uint32_t Le(const std::string& bytes, size_t at, size_t size) {
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) value |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
  return value;
}

struct Decoded {
  std::vector<int16_t> left;
  std::vector<int16_t> right;
};

// Decodes the MPEG audio between the tags.
Decoded DecodeMp3(const std::string& bytes, size_t from, size_t to) {
  Decoded decoded;
  hip_t decoder = hip_decode_init();
  // hip_decode is not told how large the buffers are, so they must hold whatever one call returns.
  // A frame here takes 626 or 627 bytes, so 1024 bytes complete far fewer than the 16 frames of
  // 1152 samples that fit.
  std::vector<short> left(1152 * 16);
  std::vector<short> right(1152 * 16);
  std::string audio = bytes.substr(from, to - from);
  auto* data = reinterpret_cast<unsigned char*>(audio.data());
  for (size_t at = 0;; at += 1024) {
    // Past the end the length is 0, which asks the decoder for what it still holds; the loop ends
    // when such a call yields nothing.
    const size_t length = at < audio.size() ? std::min<size_t>(1024, audio.size() - at) : 0;
    const int got = hip_decode(decoder, length ? data + at : data, length, left.data(), right.data());
    EXPECT_GE(got, 0);
    if (got > 0) {
      decoded.left.insert(decoded.left.end(), left.begin(), left.begin() + got);
      decoded.right.insert(decoded.right.end(), right.begin(), right.begin() + got);
    }
    if (length == 0 && got <= 0) break;
  }
  hip_decode_exit(decoder);
  return decoded;
}

// One answer of `sox --i`, or nothing when sox cannot be run.
std::string SoxInfo(const char* field, const std::string& path) {
  FILE* sox = popen(("sox --i " + std::string(field) + " '" + path + "' 2>/dev/null").c_str(), "r");
  if (!sox) return {};
  char answer[128] = {};
  const size_t got = fread(answer, 1, sizeof answer - 1, sox);
  // The shell starts even when sox is missing, so popen succeeds and only the exit status tells.
  if (pclose(sox) != 0) return {};
  std::string text(answer, got);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Averaging evens out the coding noise of a constant level. Needs from < to, with to within the
// samples.
double Mean(const std::vector<int16_t>& samples, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += samples[i];
  return sum / static_cast<double>(to - from);
}

class ExportTest : public MixTest {
 protected:
  // One bar: 1000 on the left throughout, -2000 on the right for the beat from sample 44 100.
  void PlaceSong() {
    PlaceConstant(901, 1000, kBarSamples, 2);
    // Tick 960 is two beats in, sample 44 100, so the right channel is silent before it.
    PlaceConstant(902, -2000, kBeatSamples, 4, 960);
    Unity(2, 0);
    Unity(4, 64);
  }

  int Export(bool mp3, const std::string& path) {
    return mp3 ? ExportMp3(ctx, mixer, path) : ExportWav(ctx, mixer, path);
  }
};

TEST_F(ExportTest, WavHoldsTheMixdownsRenderAsOneStereoFile) {
  PlaceSong();
  const std::string path = home / "song.wav";
  ASSERT_EQ(ExportWav(ctx, mixer, path), kOpSuccess);
  EXPECT_EQ(progress.shown, std::vector<std::string>{"Export WAV / Please wait!"});
  EXPECT_EQ(progress.open, 0);

  const std::string bytes = ReadBytes(path);
  // A 44-byte header, then 4 bytes for each pair of 16-bit samples.
  ASSERT_EQ(bytes.size(), 44u + 4u * kBarSamples);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  const uint32_t format[] = {Le(bytes, 16, 4), Le(bytes, 20, 2), Le(bytes, 22, 2), Le(bytes, 24, 4),
                             Le(bytes, 28, 4), Le(bytes, 32, 2), Le(bytes, 34, 2)};
  // Format block of 16 bytes, PCM, 2 channels, 44 100 Hz, 44 100 * 4 bytes a second, 4 bytes per
  // sample pair, 16 bits.
  const uint32_t expected[] = {16, 1, 2, 44100, 176400, 4, 16};
  EXPECT_TRUE(std::equal(std::begin(format), std::end(format), std::begin(expected)));
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(Le(bytes, 40, 4), 4u * kBarSamples);

  // The same render as a mixdown of the song.
  ASSERT_EQ(Mixdown(ctx, mixer, 0, 1), kOpSuccess);
  // The mixdown leaves each side as a mono clip of its own, so the two are interleaved, left
  // first, to match the WAV's layout.
  const std::vector<int16_t> left = ReadClip(SelectedClipOn(0));
  const std::vector<int16_t> right = ReadClip(SelectedClipOn(1));
  ASSERT_EQ(left.size(), size_t{kBarSamples});
  std::vector<int16_t> interleaved(2 * left.size());
  for (size_t i = 0; i < left.size(); ++i) {
    interleaved[2 * i] = left[i];
    interleaved[2 * i + 1] = right[i];
  }
  EXPECT_EQ(memcmp(bytes.data() + 44, interleaved.data(), bytes.size() - 44), 0);
  // The right sample at the beat's first position; it shows that the two equal renders are not
  // just both silent.
  EXPECT_EQ(interleaved[2 * 44100 + 1], -2000);

  // What another program reads of it.
  if (!SoxInfo("-t", path).empty()) {
    EXPECT_EQ(SoxInfo("-c", path), "2");
    EXPECT_EQ(SoxInfo("-r", path), "44100");
    EXPECT_EQ(SoxInfo("-b", path), "16");
    EXPECT_EQ(SoxInfo("-s", path), "88200");
  }
}

TEST_F(ExportTest, Mp3IsJointStereoAt192KbitsWithTagsAndDecodesToTheSongsLength) {
  PlaceSong();
  doc.about.title = "Caf\xc3\xa9 Song";           // Latin-1 fits
  doc.about.author = "\xe4\xbd\x9c\xe8\x80\x85";  // beyond Latin-1: a UTF-16 frame
  const std::string path = home / "song.mp3";
  ASSERT_EQ(ExportMp3(ctx, mixer, path), kOpSuccess);
  EXPECT_EQ(progress.shown, std::vector<std::string>{"Export MP3 / Please wait!"});
  const std::string bytes = ReadBytes(path);

  ASSERT_GT(bytes.size(), 10u);
  ASSERT_EQ(bytes.substr(0, 3), "ID3");
  // An ID3v2 size holds 7 bits in each of its four bytes and leaves out the 10-byte header: 00 00
  // 02 01 would be 2 * 128 + 1 = 257.
  const size_t tagEnd =
      10 + ((Le(bytes, 6, 1) << 21) | (Le(bytes, 7, 1) << 14) | (Le(bytes, 8, 1) << 7) | Le(bytes, 9, 1));
  // In the document the é is two UTF-8 bytes; in a Latin-1 frame it is the single byte E9.
  EXPECT_NE(bytes.substr(0, tagEnd).find("Caf\xe9 Song"), std::string::npos);
  EXPECT_NE(bytes.substr(0, tagEnd).find(std::string("\x5c\x4f\x05\x80", 4)), std::string::npos);  // 作者
  // An ID3v1 tag is always the last 128 bytes of a file.
  ASSERT_EQ(bytes.substr(bytes.size() - 128, 3), "TAG");
  const size_t audioEnd = bytes.size() - 128;

  // Every frame: MPEG-1 layer III, 192 kbit/s, 44 100 Hz, joint stereo.
  int32_t frames = 0;
  for (size_t at = tagEnd; at + 4 <= audioEnd; ++frames) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[at + i]); };
    ASSERT_EQ(byte(0), 0xFF) << "frame " << frames;
    // The mask leaves out the lowest bit, which only says whether a checksum follows the header.
    ASSERT_EQ(byte(1) & 0xFE, 0xFA);
    EXPECT_EQ(byte(2) >> 4, 0xB);
    EXPECT_EQ((byte(2) >> 2) & 3, 0);
    EXPECT_EQ(byte(3) >> 6, 1);
    // Frame length in bytes: 144 * 192000 / 44100 is 626 in whole numbers, plus one when the
    // padding bit is set. A wrong length would miss the next frame's 0xFF.
    at += 144 * 192000 / 44100 + ((byte(2) >> 1) & 1);
  }
  EXPECT_GE(frames * 1152, kBarSamples);

  // The encoder adds its delay and pads the last frame; the information frame decodes as one more.
  const Decoded decoded = DecodeMp3(bytes, tagEnd, audioEnd);
  ASSERT_GE(decoded.left.size(), size_t{kBarSamples});
  EXPECT_LE(decoded.left.size(), size_t{kBarSamples} + 3 * 1152);
  // Counts all surplus samples as if they came before the song, though some may follow it. At most
  // 3456 are allowed, so the first windows end by song sample 43 456 at the latest, before the
  // right side's beat begins.
  const size_t delay = decoded.left.size() - kBarSamples;
  EXPECT_NEAR(Mean(decoded.left, delay + 2000, delay + 40000), 1000, 50);
  EXPECT_NEAR(Mean(decoded.right, delay + 2000, delay + 40000), 0, 50);
  EXPECT_NEAR(Mean(decoded.right, delay + 46000, delay + 64000), -2000, 100);
}

TEST_F(ExportTest, Mp3WithoutTitleOrAuthorHasNoTags) {
  PlaceSong();
  const std::string path = home / "plain.mp3";
  ASSERT_EQ(ExportMp3(ctx, mixer, path), kOpSuccess);
  const std::string bytes = ReadBytes(path);
  EXPECT_NE(bytes.substr(0, 3), "ID3");
  EXPECT_NE(bytes.substr(bytes.size() - 128, 3), "TAG");
  // With no tag in front, the file starts directly with a frame's sync byte.
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xFF);
}

TEST_F(ExportTest, FailuresAndCancelsLeaveThePreviousFileAndNoOther) {
  for (const bool mp3 : {false, true}) {
    SCOPED_TRACE(mp3 ? "mp3" : "wav");
    const std::string path = home / (mp3 ? "out.mp3" : "out.wav");
    EXPECT_EQ(Export(mp3, path), kOpNoSelection);  // an empty song
    EXPECT_FALSE(PathExists(path));
  }
  PlaceSong();
  for (const bool mp3 : {false, true}) EXPECT_EQ(Export(mp3, home / "missing/out"), kOpOpenError);
  // A cancelAt of 0 never cancels and a failAfter of -1 never fails a write, so each case has one
  // cause. The pairs 1 and 20, and 0 and 5, stop the export both at its start and further on.
  const struct {
    int cancelAt;
    int failAfter;
    int result;
  } kCases[] = {{1, -1, kOpAborted}, {20, -1, kOpAborted}, {0, 0, kOpWriteError}, {0, 5, kOpWriteError}};
  for (const bool mp3 : {false, true}) {
    const std::string path = home / (mp3 ? "out.mp3" : "out.wav");
    WriteBytes(path, "previous");
    for (const auto& c : kCases) {
      SCOPED_TRACE(testing::Message() << (mp3 ? "mp3 " : "wav ") << c.cancelAt << " " << c.failAfter);
      // The count of polls must start again from 0, or a later case would cancel at once.
      progress = ScriptedProgress{};
      progress.cancelAtCheck = c.cancelAt;
      FailFileWriteAfter(c.failAfter);
      EXPECT_EQ(Export(mp3, path), c.result);
      // Lifted before the checks, as the setting would otherwise last into the next case.
      FailFileWriteAfter(-1);
      EXPECT_EQ(progress.open, 0);
      EXPECT_EQ(ReadBytes(path), "previous");
      EXPECT_TRUE(TemporaryFiles().empty());
    }
  }
}

}  // namespace
