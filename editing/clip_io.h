#pragma once
// Sample access by index in an open clip sample file: sample i lies at byte 44 + 2 i.
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Positions the file at sample `index`; false when it cannot.
bool SeekToSample(FILE* file, int64_t index);
// Reads up to `count` samples from sample `index` on; fewer at the clip's end or on a read error.
size_t ReadSamplesAt(FILE* file, int64_t index, int16_t* samples, size_t count);
// Writes `count` samples at sample `index`; false when the position or any write failed.
bool WriteSamplesAt(FILE* file, int64_t index, const int16_t* samples, size_t count);
// Samples the open file holds; 0 when it cannot be measured.
int64_t SamplesInFile(FILE* file);
