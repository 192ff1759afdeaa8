#pragma once
// Clips 1 and 2 of a pool folder, so that the parts a document names find clips of a known length.
#include <string>

void WritePoolClips(const std::string& folder);
