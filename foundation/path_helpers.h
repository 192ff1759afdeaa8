#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// `name` inside the program folder ("" gives the folder followed by '/').
std::string ProgramPath(std::string_view name);
std::u16string ProgramPathWide(std::string_view name);

// The name ends in the extension, without regard to case.
bool HasExtension(std::string_view name, std::string_view extension);
// Rewrites a matching extension (compared without regard to case) in the given spelling, or appends it.
std::string EnsureExtension(std::string_view name, std::string_view extension);

// Sizes of the folder's volume in KiB, saturated to the 32-bit range; false when it cannot be asked.
bool DiskSpace(const std::string& folder, int32_t& totalKiB, int32_t& freeKiB);
// The free KiB alone, or nothing when the volume cannot be asked.
std::optional<int32_t> FreeKiB(const std::string& folder);
int32_t BytesToKiB(uint64_t bytes);
