#pragma once
// Thumbnail files "T%05d.THUMB": one pair of signed bytes per block of 512 samples of the clip (the last
// block possibly shorter), the block's minimum and then its maximum, each shifted right by 8. No header.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/wait_notice.h"

class SongPosition;

constexpr int32_t kThumbnailBlockSamples = 512;

struct ThumbnailPair {
  int8_t minimum;
  int8_t maximum;
};
static_assert(sizeof(ThumbnailPair) == 2, "pairs are written to the file as they are held");

// The pair of one block of a clip file. The extremes start from 16384 and -16384, so a side the samples
// never pass records 64 (or -64).
ThumbnailPair ScanBlock(const int16_t* samples, size_t count);

// Writes the thumbnail of the whole clip, showing the wait notice meanwhile. False when either file cannot
// be opened or the thumbnail could not be written (a partial thumbnail is removed).
bool CreateThumbnail(const std::string& folder, int32_t clip, WaitNotice& notice);

// Rewrites the pairs of the blocks from the one holding fromTick up to, not including, the one holding
// toTick, after the clip was changed in place. False when the thumbnail does not exist or a file failed.
bool UpdateThumbnail(const std::string& folder, int32_t clip, const SongPosition& song, int32_t fromTick,
                     int32_t toTick);
