#pragma once
// Every target reads its input from a file in one temporary folder, emptied before each input so that no
// input sees what an earlier one left. The folder is also the program folder, and so the default pool folder.
#include <cstddef>
#include <cstdint>
#include <string>

// The folder, emptied; made and chosen as the program folder on first use.
const std::string& FreshScratchFolder();
// Writes the bytes to the file `name` of `folder` and returns its path.
std::string WriteInputFile(const std::string& folder, const std::string& name, const uint8_t* data,
                           size_t size);
