#include "pool/pool_names.h"

#include <cstdio>

#include "platform/paths.h"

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
}  // namespace

std::string PoolFileName(PoolFileKind kind, int32_t clip) {
  if (kind == PoolFileKind::kSamples && clip == 0) return "Clipboard.wav";
  const NameShape shape = ShapeOf(kind);
  char name[32];
  snprintf(name, sizeof name, "%c%05d%.*s", shape.letter, static_cast<int>(clip),
           static_cast<int>(shape.extension.size()), shape.extension.data());
  return name;
}

std::string PoolFilePath(const std::string& folder, PoolFileKind kind, int32_t clip) {
  return JoinPath(folder, PoolFileName(kind, clip));
}

int32_t PoolFileNumber(PoolFileKind kind, std::string_view name) {
  const NameShape shape = ShapeOf(kind);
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
