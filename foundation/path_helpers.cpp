/*
 * Builds paths inside the program folder, compares and replaces file extensions, and reports
 * volume sizes as 32-bit KiB counts. The extension functions share one comparison that folds ASCII
 * letters only, and both size queries go through DiskSpace.
 */
#include "foundation/path_helpers.h"

#include <cstdint>
#include <limits>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_encoding.h"

std::string ProgramPath(std::string_view name) {
  return JoinPath(ProgramFolder(), name);
}

std::u16string ProgramPathWide(std::string_view name) {
  return Utf8ToUtf16(ProgramPath(name));
}

namespace {
// ASCII letters compared without regard to case.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Bytes outside A to Z must match exactly, so the result does not depend on the locale.
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}
}  // namespace

bool HasExtension(std::string_view name, std::string_view extension) {
  // The size test comes first because the unsigned subtraction would wrap for a name shorter than
  // the extension.
  return name.size() >= extension.size() && EqualIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

std::string EnsureExtension(std::string_view name, std::string_view extension) {
  const size_t dot = name.rfind('.');
  // The extension is given with its dot: for ".wav", "take.WAV" becomes "take.wav" and "mix.v2"
  // becomes "mix.v2.wav".
  if (dot != std::string_view::npos && EqualIgnoringCase(name.substr(dot), extension))
    return std::string(name.substr(0, dot)) + std::string(extension);
  return std::string(name) + std::string(extension);
}

int32_t BytesToKiB(uint64_t bytes) {
  const uint64_t kib = bytes / 1024;
  // 1536 bytes give 1; 3 TiB is 3221225472 KiB and is held at 2147483647.
  return kib > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
             ? std::numeric_limits<int32_t>::max()
             : static_cast<int32_t>(kib);
}

bool DiskSpace(const std::string& folder, int32_t& totalKiB, int32_t& freeKiB) {
  const auto space = QueryVolumeSpace(folder);
  // On failure both outputs keep their old values.
  if (!space) return false;
  totalKiB = BytesToKiB(space->totalBytes);
  freeKiB = BytesToKiB(space->availableBytes);
  return true;
}

std::optional<int32_t> FreeKiB(const std::string& folder) {
  int32_t total = 0;
  int32_t free = 0;
  if (!DiskSpace(folder, total, free)) return std::nullopt;
  return free;
}
