/*
 * Checks the file that stores a project's controller events: a 32-bit count followed by 8-byte
 * records, written in tick order. The tests build such files byte by byte, read them into a list,
 * and compare both the result code and the ticks that were kept. Once a file has been opened, its
 * contents replace the list even if the read then reports an error, so a caller can be left with
 * part of the events.
 */
#include "project/controller_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/op_result.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

std::string Le32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  return bytes;
}

// The value comes before the tick here, as in the file, whereas ControllerList::Set takes the tick
// first.
std::string Record(uint8_t target, uint8_t track, uint8_t value, int32_t tick, uint8_t reserved = 0) {
  return std::string{static_cast<char>(target), static_cast<char>(track), static_cast<char>(value),
                     static_cast<char>(reserved)} +
         Le32(static_cast<uint32_t>(tick));
}

std::vector<int32_t> Ticks(const ControllerList& list) {
  std::vector<int32_t> ticks;
  for (const ControllerEvent& event : list.Events()) ticks.push_back(event.tick);
  return ticks;
}

class ControllerFileTest : public ::testing::Test {
 protected:
  int Read(const std::string& bytes) {
    WriteBytes(path, bytes);
    return ReadControllerFile(path, list);
  }

  TempFolder folder;
  std::string path = folder / "Song.vtproj.vtctrl";
  ControllerList list;
};

TEST_F(ControllerFileTest, FilesRoundTripByteForByte) {
  list.Set(17, 0, 960, 64);
  list.Set(0x53, 11, -60, 5);
  list.Set(9, 2, 123456780, 0);
  // The events were added out of order, so the expected bytes also show that the list sorts them
  // by tick.
  const std::string expected =
      Le32(3) + Record(0x53, 11, 5, -60) + Record(17, 0, 64, 960) + Record(9, 2, 0, 123456780);
  WriteBytes(path, "an older file");
  ASSERT_TRUE(WriteControllerFile(path, list));
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(ListFolder(folder.path(), "*").size(), 1u);  // no temporary file left behind

  ControllerList read;
  ASSERT_EQ(ReadControllerFile(path, read), kOpSuccess);
  ASSERT_TRUE(WriteControllerFile(folder / "again", read));
  EXPECT_EQ(ReadBytes(folder / "again"), expected);

  ControllerList empty;
  ASSERT_TRUE(WriteControllerFile(path, empty));
  EXPECT_EQ(ReadBytes(path), Le32(0));
  EXPECT_EQ(ReadControllerFile(path, read), kOpSuccess);
  EXPECT_EQ(read.Count(), 0);
}

TEST_F(ControllerFileTest, HostileFilesKeepOnlyWhatIsThereAndValid) {
  // The two records are in reverse tick order, so the expected 60, 120 also shows sorting on
  // reading.
  const std::string two = Record(17, 0, 1, 120) + Record(17, 1, 2, 60);
  const struct {
    const char* what;
    std::string bytes;
    int result;
    std::vector<int32_t> ticks;
  } kCases[] = {
      {"empty", "", kOpReadError, {}},
      {"short count", std::string("\x01\x00\x00", 3), kOpReadError, {}},
      {"count beyond the file", Le32(0xFFFFFFFF) + two, kOpReadError, {60, 120}},
      {"count whose size wraps 32 bits", Le32(0x20000001) + two, kOpReadError, {60, 120}},
      {"last record cut", Le32(3) + two + Record(17, 2, 3, 0).substr(0, 5), kOpReadError, {60, 120}},
      {"track 12", Le32(3) + two + Record(17, 12, 3, 0), kOpReadError, {60, 120}},
      {"value 65", Le32(3) + Record(17, 2, 65, 0) + two, kOpReadError, {60, 120}},
      {"out of order", Le32(3) + two + Record(17, 2, 3, 0), kOpSuccess, {0, 60, 120}},
      {"bytes after the records", Le32(2) + two + "junk", kOpSuccess, {60, 120}},
  };
  for (const auto& c : kCases) {
    list.Set(1, 0, 999960, 1);  // whatever was there before goes
    EXPECT_EQ(Read(c.bytes), c.result) << c.what;
    EXPECT_EQ(Ticks(list), c.ticks) << c.what;
  }
}

TEST_F(ControllerFileTest, ReservedBytesAreReadAsZero) {
  ASSERT_EQ(Read(Le32(1) + Record(17, 0, 1, 60, 0xAB)), kOpSuccess);
  EXPECT_EQ(list.Event(0).reserved, 0);
  ASSERT_TRUE(WriteControllerFile(path, list));
  EXPECT_EQ(ReadBytes(path), Le32(1) + Record(17, 0, 1, 60));
}

TEST_F(ControllerFileTest, MoreEventsThanAListHoldsIsOutOfMemory) {
  const uint32_t count = ControllerList::kMaxEvents + 1;
  std::string bytes = Le32(count);
  // resize fills the new bytes with zeros. The records have to be present, because a count larger
  // than the file is reported as a read error instead.
  bytes.resize(4 + 8 * size_t{count});  // zero events: valid
  list.Set(17, 0, 0, 1);
  EXPECT_EQ(Read(bytes), kOpOutOfMemory);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ControllerFileTest, ABlockReadsNoFurtherThanTheBytesItIsGiven) {
  WriteBytes(path, Le32(2) + Record(17, 0, 1, 60) + Record(17, 0, 2, 120) + "next record");
  FileHandle stream = OpenFile(path, "rb");
  ASSERT_TRUE(stream);
  // The 12 bytes allowed are the count and one record. The second record is in the stream but
  // outside the limit, so the block counts as cut short after one event.
  EXPECT_EQ(ReadControllerBlock(stream.get(), 12, list), kOpReadError);
  // The position must stop exactly at the limit, so that whatever follows the block can be read
  // from there.
  EXPECT_EQ(ftell(stream.get()), 12);
  EXPECT_EQ(Ticks(list), (std::vector<int32_t>{60}));
}

TEST_F(ControllerFileTest, MissingFilesAndFoldersFail) {
  list.Set(17, 0, 60, 1);
  EXPECT_EQ(ReadControllerFile(folder / "missing", list), kOpOpenError);
  // When the file cannot be opened the list keeps its event, unlike a file that opens but is
  // damaged.
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(WriteControllerFile(folder / "no/such/folder", list));
  // A failed write must not create the missing parent folders.
  EXPECT_FALSE(PathExists(folder / "no"));
}

}  // namespace
