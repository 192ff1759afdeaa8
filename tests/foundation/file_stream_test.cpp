/*
 * Checks records embedded in a container file: extracting, comparing, skipping and writing them,
 * and the LZSS coding some of them use. Record builds the bytes by hand, so a test can also make
 * headers that disagree with their data. Extract and Decode pass such bytes through real files in
 * a temporary folder and return what came out. Records lie back to back, so the container position
 * after each call matters as much as the output.
 */
#include "foundation/file_stream.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "foundation/lzss.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

// A record is a method byte, the length in four bytes with the lowest first, and the data. Length
// 258 is written as 02 01 00 00. The length is passed separately so that it can promise more than
// the data holds.
std::string Record(uint8_t method, const std::string& data, uint32_t length) {
  std::string bytes(1, static_cast<char>(method));
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((length >> (8 * i)) & 0xFF);
  return bytes + data;
}

struct Extraction {
  int result;
  long containerPosition;
  std::string output;
};

// What extracting the container's first record into the file at `destination` returns.
int ExtractInto(const TempFolder& dir, const std::string& container, const std::string& destination) {
  WriteBytes(dir / "bundle", container);
  FileHandle file = OpenFile(dir / "bundle", "rb");
  FileHandle out = OpenFile(destination, "wb");
  // The result is taken while the output is still open, so a write error that only shows on
  // flushing has to be found by the extraction itself.
  return ExtractEmbeddedFile(file.get(), out.get());
}

Extraction Extract(const TempFolder& dir, const std::string& container) {
  WriteBytes(dir / "bundle", container);
  FileHandle file = OpenFile(dir / "bundle", "rb");
  FileHandle out = OpenFile(dir / "out", "wb");
  const int result = ExtractEmbeddedFile(file.get(), out.get());
  // Closing the output puts its buffered bytes in the file before they are read back.
  out.reset();
  return {result, ftell(file.get()), ReadBytes(dir / "out")};
}

std::string Decode(const std::vector<uint8_t>& encoded) {
  TempFolder dir;
  return Extract(dir, Record(1, std::string(encoded.begin(), encoded.end()),
                             static_cast<uint32_t>(encoded.size())))
      .output;
}

}  // namespace

// For LZSS the length counts encoded bytes: a flag byte and "abc" make 4, so the next record
// starts at 5 + 4 = 9. Flag bits are read lowest first, 1 for a literal and 0 for a two-byte
// match. The bytes EE F1 mean position 0xFEE = 4078 and length 1 + 3 = 4. Data may end before the
// flag bits are used up.
TEST(EmbeddedFile, StoredAndLzssRecords) {
  TempFolder dir;
  struct Case {
    const char* label;
    std::string container;
    int result;
    long position;
    std::string output;
  } cases[] = {
      {"empty stored file", Record(0, "", 0) + "next", kOpSuccess, 5, ""},
      {"stored file stops at its length", Record(0, "abc", 3) + "more", kOpSuccess, 8, "abc"},
      {"literals",
       Record(1,
              "\xFF"
              "abc",
              4),
       kOpSuccess, 9, "abc"},
      {"match into the untouched ring end reads zeros", Record(1, std::string("\x00\xEE\xF1", 3), 3),
       kOpSuccess, 8, std::string(4, '\0')},
      {"match into the initial spaces", Record(1, std::string("\x00\x00\x02", 3), 3), kOpSuccess, 8, "     "},
      {"truncated stored data", Record(0, "ab", 5), kOpReadError, 10, "ab"},
      {"truncated lzss data",
       Record(1,
              "\xFF"
              "ab",
              9),
       kOpReadError, 14, "ab"},
      {"unknown method", Record(2, "abc", 3), kOpReadError, 5, ""},
      {"no header", std::string("\x00\x01", 2), kOpReadError, 2, ""},
  };
  for (const Case& c : cases) {
    const Extraction result = Extract(dir, c.container);
    EXPECT_EQ(result.result, c.result) << c.label;
    // After a failure the container position is left open, so it is not compared; the output is,
    // because bytes copied before the error stay in the file.
    if (c.result == kOpSuccess) {
      EXPECT_EQ(result.containerPosition, c.position) << c.label;
    }
    EXPECT_EQ(result.output, c.output) << c.label;
    RemoveFile(dir / "out");
  }
}

// A destination that takes nothing is the writer's fault, whatever the record holds.
TEST(EmbeddedFile, ADestinationThatCannotBeWrittenIsAWriteError) {
  TempFolder dir;
  const std::string stored = Record(0, std::string(10000, 'a'), 10000);
  // The flag byte stands in a literal of its own because a, b and c are hex digits and would be
  // read as part of the escape.
  const std::string encoded = Record(1,
                                     "\xFF"
                                     "abc",
                                     4);
  for (const std::string& container : {stored, encoded}) {
    EXPECT_EQ(ExtractInto(dir, container, "/dev/full"), kOpWriteError);
  }
  EXPECT_EQ(ExtractInto(dir, Record(0, "ab", 5), "/dev/null"), kOpReadError);  // cut short, written fine
}

// Flag 0x0F marks four literals and then a match. Q went to 4078 + 16 = 4094, so the match reads
// 4094, 4095, 0 and 1, which hold QRST.
TEST(EmbeddedFile, MatchesWrapAroundTheRing) {
  // Twenty literals fill ring positions 4078..4095 and then 0 and 1; a match at 4094 reads across the end.
  std::string data =
      "\xFF"
      "ABCDEFGH"
      "\xFF"
      "IJKLMNOP"
      "\x0F"
      "QRST";
  data += static_cast<char>(0xFE);  // position 4094 = 0xFFE: low byte 0xFE, high nibble 0xF0, length 4 -> 1
  data += static_cast<char>(0xF1);
  EXPECT_EQ(Decode(std::vector<uint8_t>(data.begin(), data.end())), "ABCDEFGHIJKLMNOPQRSTQRST");
}

TEST(Lzss, EncoderOutputDecodesToTheInput) {
  std::mt19937 random(7);
  // Empty input, a single byte and one long run are the edge cases. The noise hardly compresses
  // and is many times longer than the 4096-byte ring, so the positions wrap repeatedly.
  std::vector<std::vector<uint8_t>> inputs = {{}, {'a'}, std::vector<uint8_t>(10000, 'x')};
  std::vector<uint8_t> noise(70000);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  inputs.push_back(noise);
  std::vector<uint8_t> text;
  for (int i = 0; i < 3000; ++i) {
    const std::string line =
        "<S" + std::to_string(i) + " SampleID=\"" + std::to_string(i % 999 + 1) + "\"/>\n";
    text.insert(text.end(), line.begin(), line.end());
  }
  inputs.push_back(text);
  for (const auto& input : inputs) {
    const std::vector<uint8_t> encoded = LzssEncode(input.data(), input.size());
    EXPECT_EQ(Decode(encoded), std::string(input.begin(), input.end())) << input.size();
  }
  // Lines that differ only in their numbers must shrink to less than a third, which shows that
  // matches are really used.
  EXPECT_LT(LzssEncode(text.data(), text.size()).size(), text.size() / 3);
}

TEST(EmbeddedFile, WrittenRecordsReadBack) {
  TempFolder dir;
  const std::string content = "RIFF and some repeated repeated repeated text";
  {
    // The inner scope closes the file, so both records are on disk before it is opened for
    // reading.
    FileHandle out = OpenFile(dir / "bundle", "wb");
    const auto* bytes = reinterpret_cast<const uint8_t*>(content.data());
    ASSERT_TRUE(WriteEmbeddedFile(out.get(), bytes, content.size(), EmbeddedMethod::kLzss));
    ASSERT_TRUE(WriteEmbeddedFile(out.get(), bytes, content.size(), EmbeddedMethod::kStored));
  }
  FileHandle in = OpenFile(dir / "bundle", "rb");
  FileHandle one = OpenFile(dir / "one", "wb");
  FileHandle two = OpenFile(dir / "two", "wb");
  ASSERT_EQ(ExtractEmbeddedFile(in.get(), one.get()), kOpSuccess);
  // Starts where the first extraction stopped, so it also proves that the LZSS record was consumed
  // exactly.
  ASSERT_EQ(ExtractEmbeddedFile(in.get(), two.get()), kOpSuccess);
  one.reset();
  two.reset();
  EXPECT_EQ(ReadBytes(dir / "one"), content);
  EXPECT_EQ(ReadBytes(dir / "two"), content);
  EXPECT_EQ(fgetc(in.get()), EOF);
}

// A match needs the same bytes and the same length. Whatever the answer, the container ends up
// just past the record, so a caller can go on to the next one even after a difference, a missing
// file or an unknown method.
TEST(EmbeddedFile, MatchesComparesWithTheFileWithoutWritingIt) {
  TempFolder dir;
  struct Case {
    const char* label;
    std::string record;
    std::optional<std::string> file;  // none: no file
    bool matches;
  } cases[] = {
      {"the same stored bytes", Record(0, "abc", 3), "abc", true},
      {"the same bytes encoded",
       Record(1,
              "\xFF"
              "abc",
              4),
       "abc", true},
      {"an empty record and an empty file", Record(0, "", 0), "", true},
      {"one byte differs", Record(0, "abc", 3), "abd", false},
      {"an encoded byte differs",
       Record(1,
              "\xFF"
              "abc",
              4),
       "abd", false},
      {"the file goes on", Record(0, "abc", 3), "abcd", false},
      {"the file is shorter", Record(0, "abc", 3), "ab", false},
      {"no file", Record(0, "abc", 3), std::nullopt, false},
      {"unknown method", Record(2, "abc", 3), "abc", false},
  };
  for (const Case& c : cases) {
    // Clears the file of the previous case, so that the case without a file really has none.
    RemoveFile(dir / "file");
    if (c.file) WriteBytes(dir / "file", *c.file);
    // The bytes after the record make stopping at its end differ from reading to the end of the
    // container.
    WriteBytes(dir / "bundle", c.record + "next");
    FileHandle bundle = OpenFile(dir / "bundle", "rb");
    EXPECT_EQ(EmbeddedFileMatches(bundle.get(), dir / "file"), c.matches) << c.label;
    EXPECT_EQ(ftell(bundle.get()), static_cast<long>(c.record.size())) << c.label;
    if (c.file) {
      EXPECT_EQ(ReadBytes(dir / "file"), *c.file) << c.label;
    }
  }

  WriteBytes(dir / "bundle", Record(0, "ab", 5));  // cut short: what is there is no whole file
  WriteBytes(dir / "file", "ab");
  FileHandle cut = OpenFile(dir / "bundle", "rb");
  EXPECT_FALSE(EmbeddedFileMatches(cut.get(), dir / "file"));
}

TEST(EmbeddedFile, SkipMovesPastTheData) {
  TempFolder dir;
  // The records take 5 + 3 = 8 and 5 + 2 = 7 bytes, and the single byte left over cannot hold a
  // five-byte header.
  WriteBytes(dir / "bundle", Record(2, "abc", 3) + Record(0, "de", 2) + "\x01");
  FileHandle bundle = OpenFile(dir / "bundle", "rb");
  EXPECT_TRUE(SkipEmbeddedFile(bundle.get()));  // whatever its method
  EXPECT_EQ(ftell(bundle.get()), 8);
  EXPECT_TRUE(SkipEmbeddedFile(bundle.get()));
  EXPECT_FALSE(SkipEmbeddedFile(bundle.get()));  // one byte is no header
}
