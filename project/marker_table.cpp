/*
 * Keeps marker ticks in the first count_ places of a fixed array and formats them for display.
 * AddAsRead appends without sorting, and the next Insert sorts everything. Find therefore walks
 * the array instead of relying on its order.
 */
#include "project/marker_table.h"

#include <algorithm>
#include <cstdio>

#include "project/song_position.h"

bool MarkerTable::Toggle(int32_t tick) {
  const int32_t found = Find(tick);
  if (found < 0) return Insert(tick);
  // Only the first of several equal ticks goes. This works on a full table too, as no free place
  // is needed.
  Delete(found);
  return true;
}

bool MarkerTable::Insert(int32_t tick) {
  if (!AddAsRead(tick)) return false;
  std::sort(ticks_.begin(), ticks_.begin() + count_);
  return true;
}

bool MarkerTable::AddAsRead(int32_t tick) {
  if (count_ >= kMaxMarkers) return false;
  ticks_[count_++] = static_cast<uint32_t>(tick);
  return true;
}

int32_t MarkerTable::Find(int32_t tick) const {
  const auto end = ticks_.begin() + count_;
  const auto found = std::find(ticks_.begin(), end, static_cast<uint32_t>(tick));
  return found == end ? -1 : static_cast<int32_t>(found - ticks_.begin());
}

void MarkerTable::Delete(int32_t index) {
  if (index < 0 || index >= count_) return;
  // Moves the later ticks down by one; the target begins before the source, as std::copy needs for
  // overlapping ranges.
  std::copy(ticks_.begin() + index + 1, ticks_.begin() + count_, ticks_.begin() + index);
  --count_;
}

std::string MarkerText(int32_t tick, bool timeMode) {
  // A position in its reset state (120 bpm, 4 beats a bar, no latency) reads the marker's tick.
  SongPosition position;
  position.SetTimeMode(timeMode);
  position.Locate(tick);
  const SongPosition::PositionReadout readout = position.PositionText();
  if (timeMode) return readout.text;
  char text[32];
  snprintf(text, sizeof text, "%04d:%d:%03d", static_cast<int>(readout.bar), static_cast<int>(readout.beat),
           static_cast<int>(readout.tick));
  return text;
}
