#pragma once
// The fuzz targets: each hands one input to a reader of the program as the file it reads, and the reader must
// neither crash, leak nor hang whatever the bytes. libFuzzer runs one target per executable; the replay test
// runs every target over its saved inputs.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
  std::string_view name;  // also the folder of its inputs under corpus/ and regressions/
  FuzzEntry entry;
};

std::span<const FuzzTarget> FuzzTargets();
// The entry of the target of that name; null when there is none.
FuzzEntry FindFuzzEntry(std::string_view name);

int FuzzXmlFile(const uint8_t* data, size_t size);
int FuzzPreferencesFile(const uint8_t* data, size_t size);
int FuzzProjectFile(const uint8_t* data, size_t size);
int FuzzControllerFile(const uint8_t* data, size_t size);
int FuzzLzssData(const uint8_t* data, size_t size);
int FuzzBundleFile(const uint8_t* data, size_t size);
int FuzzWavImport(const uint8_t* data, size_t size);
int FuzzDirCacheFile(const uint8_t* data, size_t size);
int FuzzThumbnailFile(const uint8_t* data, size_t size);
