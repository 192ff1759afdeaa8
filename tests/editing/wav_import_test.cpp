/*
 * Builds WAV files in memory byte by byte, imports them into a temporary pool and checks the
 * result code, the samples, labels and groups of the clips, and what is left behind on failure.
 * The free functions nest: the format and sample helpers make chunk bodies, Wav joins them into a
 * file, and the fixture writes that file to a source folder and hands its path to ImportWav.
 * Chunks can state a size that differs from their body, which is how the damaged files are made.
 * Progress, cancelling and write errors are scripted through the fixture and FailFileWriteAfter.
 */
#include "editing/wav_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editing/new_clip.h"
#include "foundation/op_result.h"
#include "pool/clip_labels.h"
#include "tests/editing/edit_fixture.h"

namespace {

// Low byte first, as RIFF stores numbers: 0x1234 becomes 34 12. Bits above the sixteenth are
// dropped.
std::string Bytes16(uint32_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
std::string Bytes32(uint32_t value) {
  // The low half goes first: 44100 is 0x0000AC44 and becomes 44 AC 00 00.
  return Bytes16(value & 0xFFFF) + Bytes16(value >> 16);
}

// The tests brace-initialise the fields in this order, so {"data", body, 100000} states a false
// size. A stated size changes the header alone; the body is written as it is.
struct Chunk {
  std::string id;
  std::string body;
  std::optional<uint32_t> statedSize;  // the body's size when not given
  bool pad = true;                     // an odd body is followed by a pad byte
};

std::string Format(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits,
                   const std::string& extra = "") {
  // Bytes per frame: 2 channels of 16 bits give 4, and so 176400 bytes per second at 44100 Hz.
  // Without `extra` the body is 16 bytes, the last two being the bit depth.
  const uint32_t align = channels * bits / 8;
  return Bytes16(tag) + Bytes16(channels) + Bytes32(rate) + Bytes32(rate * align) + Bytes16(align) +
         Bytes16(bits) + extra;
}

// An extensible format chunk body whose subformat starts with `subformat` (1 = PCM, 3 = float).
std::string Extensible(uint32_t channels, uint32_t bits, uint32_t subformat) {
  // The length 12 must be given because the literal starts with a zero byte, where a plain C
  // string would end. With the 4 bytes before it the GUID is 16 bytes.
  const std::string guid =
      Bytes32(subformat) + std::string("\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 12);
  // 22 is the size of the extension after it: 2 bytes of valid bits, 4 of channel mask and 16 of
  // GUID. The mask is 4 for front centre, or 3 for front left and right.
  return Format(0xFFFE, channels, 44100, bits,
                Bytes16(22) + Bytes16(bits) + Bytes32(channels == 1 ? 4 : 3) + guid);
}

std::string Wav(const std::vector<Chunk>& chunks) {
  std::string body = "WAVE";
  for (const Chunk& chunk : chunks) {
    body +=
        chunk.id + Bytes32(chunk.statedSize.value_or(static_cast<uint32_t>(chunk.body.size()))) + chunk.body;
    // The pad byte is missing from the chunk's own size but counts in the RIFF size below: "abc"
    // states 3 and takes 4 bytes.
    if (chunk.pad && chunk.body.size() % 2 == 1) body += '\0';
  }
  return "RIFF" + Bytes32(static_cast<uint32_t>(body.size())) + body;
}

// Negative samples keep their two's complement bits, so -1 becomes FF FF. For stereo the caller
// passes left and right alternately.
std::string Pcm16(const std::vector<int16_t>& samples) {
  std::string bytes;
  for (int16_t s : samples) bytes += Bytes16(static_cast<uint16_t>(s));
  return bytes;
}

std::string Bytes(const std::vector<uint8_t>& values) {
  return {values.begin(), values.end()};
}

class WavImportTest : public EditTest {
 protected:
  std::string Source(const std::string& name, const std::string& bytes) {
    const std::string path = sources / name;
    WriteBytes(path, bytes);
    return path;
  }

  WavImportResult Import(const std::string& name, const std::string& bytes, int32_t group = 0) {
    return ImportWav(ctx, Source(name, bytes), group);
  }

  // Looks for samples, thumbnails and labels, so an import that leaves one of the three behind
  // shows up.
  std::vector<std::string> PoolFiles() const {
    std::vector<std::string> names;
    for (const char* pattern : {"S*.WAV", "T*.THUMB", "D*.LABEL"})
      for (const FolderEntry& entry : ListFolder(home.path(), pattern)) names.push_back(entry.name);
    return names;
  }

  // "(none)" tells a label that could not be read from one that is empty.
  std::string Label(int32_t clip) const { return ReadClipLabel(home.path(), clip, 256).value_or("(none)"); }

  // Apart from the pool's folder, so the source files do not show up in PoolFiles.
  TempFolder sources;
};

TEST_F(WavImportTest, EachLayoutBecomesLabelledGroupedPoolClips) {
  // 8-bit samples are unsigned and become (v - 128) * 256: 0 gives -32768, 128 gives 0 and 255
  // gives 32512. Stereo data alternates, so 1, -1, 2, -2 splits into 1, 2 and -1, -2.
  const struct {
    const char* name;
    std::string format;
    std::string data;
    std::vector<int16_t> left, right;  // right empty: a mono file
  } kCases[] = {
      {"mono8.wav", Format(1, 1, 44100, 8), Bytes({0, 128, 255}), {-32768, 0, 32512}, {}},
      {"mono16.wav", Format(1, 1, 44100, 16), Pcm16({5, -5, 32767, -32768}), {5, -5, 32767, -32768}, {}},
      {"stereo16.wav", Format(1, 2, 44100, 16), Pcm16({1, -1, 2, -2}), {1, 2}, {-1, -2}},
      {"stereo8.wav", Format(1, 2, 44100, 8), Bytes({0, 255, 128, 129}), {-32768, 0}, {32512, 256}},
      {"extensible.wav", Extensible(1, 16, 1), Pcm16({7, 8}), {7, 8}, {}},
  };
  int32_t group = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    progress = ScriptedProgress{};
    // A different group for each case, so that a fixed value could not pass.
    ++group;
    const WavImportResult imported = Import(c.name, Wav({{"fmt ", c.format}, {"data", c.data}}), group);
    ASSERT_EQ(imported.result, kOpSuccess);
    const bool stereo = !c.right.empty();
    ASSERT_EQ(imported.count, stereo ? 2 : 1);
    EXPECT_EQ(ReadClip(imported.clips[0]), c.left);
    EXPECT_EQ(Label(imported.clips[0]), stereo ? std::string(c.name) + " (left)" : std::string(c.name));
    if (stereo) {
      EXPECT_EQ(ReadClip(imported.clips[1]), c.right);
      EXPECT_EQ(Label(imported.clips[1]), std::string(c.name) + " (right)");
    }
    for (int32_t side = 0; side < imported.count; ++side) {
      const int32_t clip = imported.clips[static_cast<size_t>(side)];
      EXPECT_EQ(ReadClipGroup(home.path(), clip), group);
      EXPECT_EQ(FileSize(PoolFilePath(home.path(), PoolFileKind::kThumbnail, clip)), 2);
    }
    EXPECT_EQ(progress.shown, std::vector<std::string>{"Please Wait / Importing WAV file..."});
    EXPECT_EQ(progress.open, 0);
    // The total counts the samples of both sides, not frames: stereo16.wav has 2 + 2 = 4.
    EXPECT_EQ(progress.lastTotal, static_cast<int64_t>(c.left.size() + c.right.size()));
  }
}

TEST_F(WavImportTest, LongStereoFileIsSplitAcrossBlocks) {
  std::vector<int16_t> interleaved;
  std::vector<int16_t> left;
  std::vector<int16_t> right;
  // The right side is the negated left, so swapped sides or a slip at a block boundary change the
  // values. Four full blocks hold 32768 samples and the fifth the other 7234.
  for (int16_t i = 0; i < 20001; ++i) {
    left.push_back(i);
    right.push_back(static_cast<int16_t>(-i));
    interleaved.insert(interleaved.end(), {i, static_cast<int16_t>(-i)});
  }
  const WavImportResult imported =
      Import("long.wav", Wav({{"fmt ", Format(1, 2, 44100, 16)}, {"data", Pcm16(interleaved)}}));
  ASSERT_EQ(imported.result, kOpSuccess);
  EXPECT_EQ(ReadClip(imported.clips[0]), left);
  EXPECT_EQ(ReadClip(imported.clips[1]), right);
  EXPECT_EQ(progress.updates, 5);  // 40 002 samples in blocks of 8192
  EXPECT_EQ(progress.lastDone, 40002);
}

TEST_F(WavImportTest, DamagedChunksAreBoundedByTheFile) {
  const std::string mono16 = Format(1, 1, 44100, 16);
  // A stated size is cut to the bytes the file has, and reading stops at the end of the data
  // chunk. An odd chunk is skipped with its pad byte, and one 8-bit sample must not gain a second
  // from the pad. Five stereo samples are two frames and a lone 3, which is dropped.
  const struct {
    const char* what;
    std::string file;
    std::vector<int16_t> samples;
  } kCases[] = {
      {"data stated beyond the end", Wav({{"fmt ", mono16}, {"data", Pcm16({1, 2, 3}), 100000}}), {1, 2, 3}},
      {"data stated as 0xFFFFFFFF", Wav({{"fmt ", mono16}, {"data", Pcm16({1, 2}), 0xFFFFFFFF}}), {1, 2}},
      {"odd chunk with its pad byte",
       Wav({{"fmt ", mono16}, {"LIST", "abc"}, {"data", Pcm16({4, 5})}}),
       {4, 5}},
      {"chunks after the data",
       Wav({{"fmt ", mono16}, {"data", Pcm16({6})}, {"LIST", Pcm16({9, 9, 9, 9})}}),
       {6}},
      {"odd data with its pad byte, then a chunk",
       Wav({{"fmt ", Format(1, 1, 44100, 8)}, {"data", Bytes({128})}, {"junk", Pcm16({9, 9})}}),
       {0}},
      {"short file with an 18-byte format",
       Wav({{"fmt ", mono16 + Bytes16(0)}, {"fact", Bytes32(1)}, {"data", Pcm16({7})}}),
       {7}},
      {"stereo with an incomplete last frame",
       Wav({{"fmt ", Format(1, 2, 44100, 16)}, {"data", Pcm16({1, -1, 2, -2, 3})}}),
       {1, 2}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const WavImportResult imported = Import("damaged.wav", c.file);
    ASSERT_EQ(imported.result, kOpSuccess);
    EXPECT_EQ(ReadClip(imported.clips[0]), c.samples);
  }
}

TEST_F(WavImportTest, RefusalsCreateNothing) {
  const std::string data = Pcm16({1, 2, 3, 4});
  // A format that can be read but is not supported gives kOpInvalidFormat, a chunk structure that
  // cannot be followed kOpReadError. Fourteen bytes of format are complete but too short; ten
  // bytes stated as 16 run past the end. 0xFFFFFFF0 added to a 32-bit position would wrap round to
  // an earlier one, yet it must end in a read error.
  const struct {
    const char* what;
    std::string file;
    int result;
  } kCases[] = {
      {"48 000 Hz", Wav({{"fmt ", Format(1, 1, 48000, 16)}, {"data", data}}), kOpInvalidFormat},
      {"24 bits", Wav({{"fmt ", Format(1, 1, 44100, 24)}, {"data", data}}), kOpInvalidFormat},
      {"3 channels", Wav({{"fmt ", Format(1, 3, 44100, 16)}, {"data", data}}), kOpInvalidFormat},
      {"no channels", Wav({{"fmt ", Format(1, 0, 44100, 16)}, {"data", data}}), kOpInvalidFormat},
      {"float samples", Wav({{"fmt ", Format(3, 1, 44100, 16)}, {"data", data}}), kOpInvalidFormat},
      {"extensible float", Wav({{"fmt ", Extensible(1, 16, 3)}, {"data", data}}), kOpInvalidFormat},
      {"format too short", Wav({{"fmt ", Format(1, 1, 44100, 16).substr(0, 14)}, {"data", data}}),
       kOpInvalidFormat},
      {"no format chunk first", Wav({{"LIST", "abcd"}, {"fmt ", Format(1, 1, 44100, 16)}, {"data", data}}),
       kOpReadError},
      {"shorter than a chunk header", std::string("RIFF\x04\0\0\0WAVEfmt", 15), kOpReadError},
      {"format runs past the end", Wav({{"fmt ", Format(1, 1, 44100, 16).substr(0, 10), 16}}), kOpReadError},
      {"no data chunk", Wav({{"fmt ", Format(1, 1, 44100, 16)}, {"LIST", "abcd"}}), kOpReadError},
      {"chunk size beyond the file",
       Wav({{"fmt ", Format(1, 1, 44100, 16)}, {"LIST", "ab", 0xFFFFFFF0}, {"data", data}}), kOpReadError},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Import("refused.wav", c.file).result, c.result);
  }
  EXPECT_EQ(ImportWav(ctx, sources / "missing.wav", 0).result, kOpOpenError);
  // Checked once for the whole table: a refusal has to come before a pool file is made and before
  // the progress display opens.
  EXPECT_TRUE(PoolFiles().empty());
  EXPECT_TRUE(progress.shown.empty());
}

TEST_F(WavImportTest, CancelAndFailedWritesLeaveNoClip) {
  std::vector<int16_t> samples(10000, 100);
  const std::string mono = Wav({{"fmt ", Format(1, 1, 44100, 16)}, {"data", Pcm16(samples)}});
  const std::string stereo = Wav({{"fmt ", Format(1, 2, 44100, 16)}, {"data", Pcm16(samples)}});
  // cancelAt is the progress check that cancels, with 0 for none; failAfter is -1 for no write
  // failure.
  const struct {
    const char* what;
    const std::string& file;
    int cancelAt;
    int failAfter;
    int result;
  } kCases[] = {
      {"mono cancelled at once", mono, 1, -1, kOpAborted},
      {"mono cancelled later", mono, 3, -1, kOpAborted},
      {"stereo cancelled", stereo, 1, -1, kOpAborted},
      {"mono write fails", mono, 0, 2, kOpWriteError},
      {"stereo right side fails", stereo, 0, 1, kOpWriteError},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    progress = ScriptedProgress{};
    progress.cancelAtCheck = c.cancelAt;
    FailFileWriteAfter(c.failAfter);
    // EXPECT lets the loop go on after a mismatch, so the next line still turns the write failure
    // off.
    EXPECT_EQ(Import("batch.wav", c.file).result, c.result);
    FailFileWriteAfter(-1);
    EXPECT_EQ(progress.open, 0);
    EXPECT_TRUE(PoolFiles().empty());
  }
  // The numbers stay free for the next import.
  EXPECT_EQ(Import("batch.wav", mono).result, kOpSuccess);
}

TEST_F(WavImportTest, StereoWithoutASecondNumberRemovesTheFirstClip) {
  // Leaves 1 as the one free number. The left side takes it, the right side finds none, and the
  // left clip has to go again.
  for (int32_t clip = 2; clip <= 999; ++clip) WriteBytes(SamplePath(clip), "");
  const WavImportResult imported =
      Import("stereo.wav", Wav({{"fmt ", Format(1, 2, 44100, 16)}, {"data", Pcm16({1, 2})}}));
  EXPECT_EQ(imported.result, kOpPoolFull);
  EXPECT_FALSE(PathExists(SamplePath(1)));
}

// A pool that takes no new files is not a full one; /proc refuses new files even to root.
TEST_F(WavImportTest, APoolThatTakesNoFilesIsAnOpenError) {
  doc.pool.ChangeFolder("/proc", false);
  for (uint32_t channels : {1u, 2u}) {
    const WavImportResult imported =
        Import("refused.wav", Wav({{"fmt ", Format(1, channels, 44100, 16)}, {"data", Pcm16({1, 2})}}));
    EXPECT_EQ(imported.result, kOpOpenError) << channels;
    EXPECT_FALSE(PathExists("/proc/S00001.WAV"));
  }
}

TEST_F(WavImportTest, BareFileNameSetsTheGroupButNoLabel) {
  Source("bare.wav", Wav({{"fmt ", Format(1, 1, 44100, 16)}, {"data", Pcm16({1})}}));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(sources.path());
  const WavImportResult imported = ImportWav(ctx, "bare.wav", 4);
  // Restored before the ASSERT, which leaves the test on failure and would otherwise keep the
  // process in the temporary folder.
  std::filesystem::current_path(previous);
  ASSERT_EQ(imported.result, kOpSuccess);
  EXPECT_EQ(Label(imported.clips[0]), "");
  EXPECT_EQ(ReadClipGroup(home.path(), imported.clips[0]), 4);
}

TEST_F(WavImportTest, ANewClipIsATemporaryFileUntilItIsFinished) {
  // The order is Create, Write, Finish, Keep; Discard gives a clip up at an earlier stage.
  NewClip first, second;
  ASSERT_EQ(first.Create(doc.pool, 0), kOpSuccess);
  // While it is written its number is taken, though only "S00001.WAV.part" exists.
  EXPECT_TRUE(PathExists(SamplePath(1) + ".part"));
  EXPECT_FALSE(PathExists(SamplePath(1)));
  ASSERT_EQ(second.Create(doc.pool, 0), kOpSuccess);
  EXPECT_EQ(second.Number(), 2);
  second.Discard();
  const int16_t samples[] = {1, 2, 3};
  ASSERT_TRUE(first.Write(samples, 3));
  ASSERT_EQ(first.Finish(), kOpSuccess);
  first.Keep();
  EXPECT_FALSE(PathExists(SamplePath(1) + ".part"));
  EXPECT_EQ(ReadClip(1), (std::vector<int16_t>{1, 2, 3}));
  EXPECT_FALSE(PathExists(SamplePath(2) + ".part"));  // dropped unkept: deleted
  EXPECT_FALSE(PathExists(SamplePath(2)));
}

}  // namespace
