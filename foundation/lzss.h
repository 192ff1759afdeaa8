#pragma once
// LZSS with a 4096-byte ring and matches of 3 to 18 bytes: a flag byte, least significant bit first, tells
// for each of the next eight items whether it is a literal byte (1) or a match (0) of two bytes
// i, j: ring position i + 256 * (j / 16), length j % 16 + 3.
#include <cstdint>
#include <vector>

#include "foundation/file_stream.h"

// True when the source was used up without a failed write.
bool LzssDecode(FPFileStream& source, FileStream& destination);

std::vector<uint8_t> LzssEncode(const uint8_t* data, size_t size);
