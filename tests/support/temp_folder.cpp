/*
 * Gives tests a private folder and byte-exact file helpers; the folder lives as long as its
 * TempFolder object.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/text_encoding.h"

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vantrel-test-XXXXXX";
  // mkdtemp replaces the six X characters in place, so the pattern needs a writable buffer and
  // holds the final path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error_code, file system failures are reported without throwing, which a destructor
  // must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Utf16Bytes(const std::string& text, bool withSignature) {
  std::string bytes = withSignature ? std::string("\xFF\xFE", 2) : std::string();
  for (char16_t unit : Utf8ToUtf16(text)) {
    // Low byte first: unit 0x20AC becomes AC 20.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}
