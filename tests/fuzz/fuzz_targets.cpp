/*
 * Holds the table that ties each fuzz target's name to its entry function, and serves it whole or
 * by name lookup.
 */
#include "tests/fuzz/fuzz_targets.h"

#include <algorithm>
#include <array>

namespace {
// The count must match the rows: too many do not compile, but too few would leave entries with an
// empty name and a null function.
constexpr std::array<FuzzTarget, 9> kTargets = {{
    {"xml", FuzzXmlFile},
    {"prefs", FuzzPreferencesFile},
    {"project", FuzzProjectFile},
    {"controller_file", FuzzControllerFile},
    {"lzss", FuzzLzssData},
    {"bundle", FuzzBundleFile},
    {"wav_import", FuzzWavImport},
    {"dir_cache", FuzzDirCacheFile},
    {"thumbnail", FuzzThumbnailFile},
}};
}  // namespace

std::span<const FuzzTarget> FuzzTargets() {
  return kTargets;
}

FuzzEntry FindFuzzEntry(std::string_view name) {
  const auto found =
      std::find_if(kTargets.begin(), kTargets.end(), [name](const FuzzTarget& t) { return t.name == name; });
  return found == kTargets.end() ? nullptr : found->entry;
}
