/*
 * Keeps the events sorted by tick in one vector, with scanIndex_ as the border between those
 * playback has passed and those still to come. Set and Delete look up their place first, then
 * change the vector and correct the index under lock_. Replace and StartScanAt set the index anew
 * instead.
 */
#include "project/controllers.h"

#include <algorithm>

namespace {
bool TickBefore(const ControllerEvent& event, int32_t tick) {
  return event.tick < tick;
}
bool TickAfter(int32_t tick, const ControllerEvent& event) {
  return tick < event.tick;
}
bool InLane(const ControllerEvent& event, uint8_t target, int32_t track) {
  return event.target == target && event.track == track;
}
}  // namespace

bool ControllerList::IsValid(const ControllerEvent& event) {
  return event.track < kTrackCount && event.value <= kMaxValue;
}

size_t ControllerList::FindIn(uint8_t target, int32_t track, int32_t tick) const {
  // The binary search finds the first event of the tick. Events of other lanes may share that
  // tick, so the rest of it is searched one by one.
  const auto first = std::lower_bound(events_.begin(), events_.end(), tick, TickBefore);
  for (auto it = first; it != events_.end() && it->tick == tick; ++it) {
    if (InLane(*it, target, track)) return static_cast<size_t>(it - events_.begin());
  }
  return events_.size();
}

bool ControllerList::Set(uint8_t target, int32_t track, int32_t tick, int32_t value) {
  if (track < 0 || track >= kTrackCount) return false;
  const ControllerEvent event{target, static_cast<uint8_t>(track),
                              static_cast<uint8_t>(std::clamp(value, 0, kMaxValue)), 0, StepTick(tick)};
  // Searching before taking the lock is enough because only the editing thread changes the array;
  // playback moves nothing but scanIndex_.
  const size_t found = FindIn(target, track, event.tick);
  const std::lock_guard guard(lock_);
  if (found < events_.size()) {
    events_[found].value = event.value;
    return true;
  }
  if (Count() >= kMaxEvents) return false;
  // With ticks 0, 60, 60, 120 a new event at 60 gets index 3. If that equals scanIndex_, the index
  // stays and the new event is the next one Advance hands out.
  const auto at = std::upper_bound(events_.begin(), events_.end(), event.tick, TickAfter);
  const auto index = static_cast<size_t>(at - events_.begin());
  events_.insert(at, event);
  // An event placed before the scan index lies in the playback's past: keep the index on the same event.
  if (index < scanIndex_) ++scanIndex_;
  return true;
}

bool ControllerList::Delete(uint8_t target, int32_t track, int32_t tick) {
  const size_t index = FindIn(target, track, StepTick(tick));
  if (index == events_.size()) return false;
  const std::lock_guard guard(lock_);
  events_.erase(events_.begin() + static_cast<ptrdiff_t>(index));
  // The scan index stays on the event it pointed at, so playback neither skips nor repeats one.
  if (index < scanIndex_) --scanIndex_;
  return true;
}

int32_t ControllerList::ClearLane(uint8_t target, int32_t track) {
  const std::lock_guard guard(lock_);
  size_t kept = 0;
  // Counted apart from scanIndex_, because i is compared with the index as it was before the
  // removal: with scan index 5 and lane events at 1 and 4, it ends at 3.
  size_t scanKept = scanIndex_;
  for (size_t i = 0; i < events_.size(); ++i) {
    if (InLane(events_[i], target, track)) {
      if (i < scanIndex_) --scanKept;
      continue;
    }
    events_[kept++] = events_[i];
  }
  const auto removed = static_cast<int32_t>(events_.size() - kept);
  events_.resize(kept);
  scanIndex_ = scanKept;
  return removed;
}

int32_t ControllerList::Find(uint8_t target, int32_t track, int32_t tick) const {
  const size_t index = FindIn(target, track, tick);
  return index == events_.size() ? 0 : static_cast<int32_t>(index) + 1;
}

void ControllerList::DeleteAll() {
  Replace({});
}

void ControllerList::Replace(std::vector<ControllerEvent> events) {
  // Sorting is done before the lock is taken, so Advance is turned away only during the swap.
  std::stable_sort(events.begin(), events.end(),
                   [](const ControllerEvent& a, const ControllerEvent& b) { return a.tick < b.tick; });
  {
    const std::lock_guard guard(lock_);
    events_.swap(events);
    scanIndex_ = 0;
  }
  // The old events are freed here, outside the lock.
}

int32_t ControllerList::Advance(int32_t tick, std::span<ControllerEvent> due) {
  const std::unique_lock guard(lock_, std::try_to_lock);
  if (!guard.owns_lock()) return 0;
  size_t copied = 0;
  // A full span ends the loop without losing events: scanIndex_ stops at the first one not copied.
  while (copied < due.size() && scanIndex_ < events_.size() && events_[scanIndex_].tick <= tick) {
    due[copied++] = events_[scanIndex_++];
  }
  return static_cast<int32_t>(copied);
}

void ControllerList::StartScanAt(int32_t tick) {
  const std::lock_guard guard(lock_);
  scanIndex_ = static_cast<size_t>(std::lower_bound(events_.begin(), events_.end(), tick, TickBefore) -
                                   events_.begin());
}
