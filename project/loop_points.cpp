/*
 * Works out the new pair from the arrangement's loop points, then stores it in both song
 * positions.
 */
#include "project/loop_points.h"

#include "project/song_position.h"

void SetLoopPoints(SongPosition& arrangement, SongPosition& editor, int32_t start, int32_t end) {
  const int32_t oldStart = arrangement.LoopStart();
  const int32_t oldEnd = arrangement.LoopEnd();
  int32_t newStart = oldStart;
  int32_t newEnd = oldEnd;
  if (start == kLoopPointCleared && end == kLoopPointCleared) {
    // Clearing is not a tick: it clears even when one point is already -2.
    newStart = newEnd = kLoopPointCleared;
  } else if (start == end && start != kLoopPointUnchanged) {
    // From start 480 and end 960, tick 480 for both gives start 960 and end 480; tick 960 for both
    // then turns them back.
    if (start == oldStart) {
      newStart = oldEnd;
      newEnd = start;
    } else if (start != oldEnd) {
      newStart = newEnd = start;
    }
  } else {
    // Two values of -1 also end here and keep the old pair.
    if (start != kLoopPointUnchanged) newStart = start;
    if (end != kLoopPointUnchanged) newEnd = end;
  }
  arrangement.SetLoopPoints(newStart, newEnd);
  editor.SetLoopPoints(newStart, newEnd);
}
