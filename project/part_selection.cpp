// Selecting parts by area, by point, by clip and in turn.
#include <algorithm>
#include <limits>

#include "project/arrangement.h"

// Replaces the selection rather than adding to it, since parts outside the area are deselected.
// All four bounds are inclusive, so a part whose End() is 200 is taken by a range starting at 200.
int32_t Arrangement::SelectInRectangle(int32_t firstTrack, int32_t lastTrack, int32_t fromTick,
                                       int32_t toTick) {
  int32_t selected = 0;
  for (PartRecord& part : parts_) {
    const bool inside = part.length != 0 && part.track >= firstTrack && part.track <= lastTrack &&
                        part.End() >= fromTick && part.start <= toTick;
    part.SetSelected(inside);
    selected += inside ? 1 : 0;
  }
  return selected;
}

int32_t Arrangement::SelectAll() {
  // Every tick a part can start or end on, not only those up to the song's maximum length.
  return SelectInRectangle(0, kTrackCount, std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max());
}

// Searches from the highest index down, so of overlapping parts the last in the list wins.
int32_t Arrangement::PartAt(int32_t track, int32_t tick) const {
  for (int32_t i = PartCount() - 1; i >= 0; --i) {
    const PartRecord& part = parts_[i];
    if (part.length != 0 && part.track == track && part.start <= tick && tick <= part.End()) return i;
  }
  return -1;
}

// A hit adds to the selection; a miss clears it.
bool Arrangement::SelectAt(int32_t track, int32_t tick) {
  const int32_t found = PartAt(track, tick);
  if (found < 0) {
    UnselectAll();
    return false;
  }
  parts_[found].SetSelected(true);
  return true;
}

int32_t Arrangement::ClipAt(int32_t track, int32_t tick) const {
  const int32_t found = PartAt(track, tick);
  return found < 0 ? -1 : static_cast<int32_t>(parts_[found].clip);
}

void Arrangement::UnselectAll() {
  for (PartRecord& part : parts_) part.SetSelected(false);
}

// Returns the found index plus one, which serves as the next call's `fromIndex`; 0 means no more.
// With parts 2 and 5 selected, the calls 0, 3, 6 return 3, 6, 0.
int32_t Arrangement::NextSelected(int32_t fromIndex) const {
  for (int32_t i = std::max(fromIndex, 0); i < PartCount(); ++i) {
    if (parts_[i].Selected() && parts_[i].length != 0) return i + 1;
  }
  return 0;
}

// Adds to the selection, and leaves it alone when no part uses the clip.
void Arrangement::SelectPartOfClip(int32_t clip) {
  const int32_t index = FindPartOfClip(clip);
  if (index >= 0) parts_[index].SetSelected(true);
}
