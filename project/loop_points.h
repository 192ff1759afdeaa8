#pragma once
// Loop points are set on the arrangement's and the wave editor's song positions together, so both always
// hold the same pair.
#include <cstdint>

class SongPosition;

constexpr int32_t kLoopPointUnchanged = -1;
constexpr int32_t kLoopPointCleared = -2;

// -1 for either point leaves it as it is; -2 for both clears both. The same tick x for both: when x is the
// current start the start takes the old end and the end becomes x; when x is the current end nothing
// changes; otherwise both become x. The points are never reordered. The current points are those of
// `arrangement`.
void SetLoopPoints(SongPosition& arrangement, SongPosition& editor, int32_t start, int32_t end);
