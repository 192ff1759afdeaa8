/*
 * Converts between clip numbers and the file names of a pool folder. One table of letter and
 * extension serves both directions, so what is written is also what is recognised. The formatting
 * works in fixed buffers, and the string versions are thin wrappers around it.
 */
#include "pool/pool_names.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int kDigits = 5;

struct NameShape {
  char letter;
  std::string_view extension;
};

NameShape ShapeOf(PoolFileKind kind) {
  switch (kind) {
    case PoolFileKind::kSamples:
      return {'S', ".WAV"};
    case PoolFileKind::kThumbnail:
      return {'T', ".THUMB"};
    case PoolFileKind::kLabel:
      return {'D', ".LABEL"};
  }
  return {'S', ".WAV"};
}

// The name's length; `name` holds it with a terminating zero.
size_t FormatName(char (&name)[32], PoolFileKind kind, int32_t clip) {
  if (kind == PoolFileKind::kSamples && clip == 0)
    return static_cast<size_t>(snprintf(name, sizeof name, "Clipboard.wav"));
  const NameShape shape = ShapeOf(kind);
  // Clip 7 gives "S00007.WAV". A number above 99999 would take six digits, and PoolFileNumber
  // would not recognise the name. The extension is a view, so its length is passed along.
  return static_cast<size_t>(snprintf(name, sizeof name, "%c%05d%.*s", shape.letter, static_cast<int>(clip),
                                      static_cast<int>(shape.extension.size()), shape.extension.data()));
}
}  // namespace

std::string PoolFileName(PoolFileKind kind, int32_t clip) {
  char name[32];
  FormatName(name, kind, clip);
  return name;
}

size_t FormatPoolFilePath(std::span<char> out, std::string_view folder, PoolFileKind kind, int32_t clip) {
  char name[32];
  const size_t nameLength = FormatName(name, kind, clip);
  const bool slash = folder.empty() || folder.back() != '/';
  const size_t length = folder.size() + (slash ? 1 : 0) + nameLength;
  // `length` leaves out the terminating zero, so a 31-character path needs 32 bytes.
  if (length >= out.size()) return 0;
  memcpy(out.data(), folder.data(), folder.size());
  if (slash) out[folder.size()] = '/';
  // The name starts right after the slash; the extra byte copies its terminator.
  memcpy(out.data() + length - nameLength, name, nameLength + 1);
  return length;
}

std::string PoolFilePath(const std::string& folder, PoolFileKind kind, int32_t clip) {
  // Room for the slash, a name of up to 31 characters and the terminator, so formatting cannot
  // fail for lack of space.
  std::string path(folder.size() + 34, '\0');
  path.resize(FormatPoolFilePath(path, folder, kind, clip));
  return path;
}

int32_t PoolFileNumber(PoolFileKind kind, std::string_view name) {
  const NameShape shape = ShapeOf(kind);
  // The size is tested first, which makes the indexing and substr below valid. A sample name has 1
  // + 5 + 4 = 10 characters.
  if (name.size() != 1 + kDigits + shape.extension.size() || name[0] != shape.letter ||
      name.substr(1 + kDigits) != shape.extension) {
    return -1;
  }
  int32_t number = 0;
  for (char c : name.substr(1, kDigits)) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}
