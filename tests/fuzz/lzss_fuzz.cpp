// LZSS data as a bundle's compressed record holds it. Decoding never makes more than 9 bytes of every byte
// read (a flag byte and eight 2-byte matches of 18), and the input itself, encoded and decoded, comes back
// unchanged.
#include <cstdio>
#include <vector>

#include "foundation/lzss.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/scratch_folder.h"

namespace {

// A destination that keeps what it is given.
class ByteSink final : public FileStream {
 public:
  bool PutByte(uint8_t byte) override {
    bytes.push_back(byte);
    return true;
  }
  int GetByte() override { return -1; }
  bool Flush() override { return true; }
  size_t ReadBlock(const uint8_t*&) override { return 0; }
  size_t WriteBlock(const uint8_t* data, size_t count) override {
    bytes.insert(bytes.end(), data, data + count);
    return count;
  }

  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> DecodeFile(const std::string& path, size_t size) {
  ByteSink sink;
  FileHandle file = OpenFile(path, "rb");
  FPFileStream source(file.get(), size);
  LzssDecode(source, sink);
  return sink.bytes;
}

}  // namespace

int FuzzLzssData(const uint8_t* data, size_t size) {
  const std::string& folder = FreshScratchFolder();
  const std::vector<uint8_t> decoded = DecodeFile(WriteInputFile(folder, "input.lzss", data, size), size);
  FuzzCheck(decoded.size() <= 9 * size, "decoding grows the data at most ninefold");

  const std::vector<uint8_t> encoded = LzssEncode(data, size);
  const std::vector<uint8_t> again =
      DecodeFile(WriteInputFile(folder, "encoded.lzss", encoded.data(), encoded.size()), encoded.size());
  FuzzCheck(again == std::vector<uint8_t>(data, data + size), "encoded data decodes to itself");
  return 0;
}
