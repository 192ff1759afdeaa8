#pragma once
// Controller automation: timed values for a track's fader, pan, sends, insert-effect parameters, the aux-bus
// effects and the aux returns, kept as one list ordered by tick.
//
// Threads: the user interface edits the list and reads it; playback calls Advance, and the transport calls
// StartScanAt, possibly from another thread. Every change to the array and the scan index happens under one
// lock, so an edit never frees or moves events under Advance. Advance only tries the lock: while an edit
// holds it, the events wait for the next block rather than the audio thread waiting for the edit.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

// Identical in memory and in controller files (little-endian).
struct ControllerEvent {
  uint8_t target = 0;  // low 4 bits: target type; high 4 bits: parameter number
  uint8_t track = 0;   // 0..11
  uint8_t value = 0;   // 0..64
  uint8_t reserved = 0;
  int32_t tick = 0;  // a multiple of 60

  int32_t Type() const { return target & 0x0F; }
  int32_t Parameter() const { return target >> 4; }
};
static_assert(sizeof(ControllerEvent) == 8, "controller events are 8 bytes in memory and on disk");
static_assert(offsetof(ControllerEvent, value) == 2 && offsetof(ControllerEvent, tick) == 4);

class ControllerList {
 public:
  static constexpr int32_t kTickStep = 60;
  static constexpr int32_t kMaxValue = 64;
  static constexpr int32_t kTrackCount = 12;
  // Bounds the memory one list may take (8 MB); files claiming more are refused.
  static constexpr int32_t kMaxEvents = 1 << 20;

  // The tick a Set or Delete uses: truncated toward zero to a multiple of 60.
  static int32_t StepTick(int32_t tick) { return tick / kTickStep * kTickStep; }
  // A track of the twelve and a value of at most 64.
  static bool IsValid(const ControllerEvent& event);

  ControllerList() = default;
  ControllerList(const ControllerList&) = delete;
  ControllerList& operator=(const ControllerList&) = delete;

  // Replaces the value of the event with the same target byte, track and step, or inserts a new one after
  // the events of earlier or equal tick. The value is limited to 0..64. False when the track is not one of
  // the twelve or the list is full.
  bool Set(uint8_t target, int32_t track, int32_t tick, int32_t value);
  // Removes the event with the same target byte, track and step; false when there is none.
  bool Delete(uint8_t target, int32_t track, int32_t tick);
  // Removes every event of the lane; returns how many went.
  int32_t ClearLane(uint8_t target, int32_t track);
  // Exact match: index + 1, or 0.
  int32_t Find(uint8_t target, int32_t track, int32_t tick) const;
  // Empties the list and frees its memory.
  void DeleteAll();
  // Replaces the whole list, ordered by tick (events of equal tick keep their order); the scan starts over.
  void Replace(std::vector<ControllerEvent> events);

  // Copies the events from the scan index whose tick is not after `tick` into `due`, at most due.size(), and
  // moves the scan index past them. Returns how many were copied; the rest stay for the next call. Never
  // waits: while an edit holds the list it returns 0.
  int32_t Advance(int32_t tick, std::span<ControllerEvent> due);
  // The scan index becomes the first event at or after the tick.
  void StartScanAt(int32_t tick);

  // Readers for the thread that edits the list.
  int32_t Count() const { return static_cast<int32_t>(events_.size()); }
  const ControllerEvent& Event(int32_t index) const { return events_[index]; }
  std::span<const ControllerEvent> Events() const { return events_; }

 private:
  size_t FindIn(uint8_t target, int32_t track, int32_t tick) const;  // events_.size() when absent

  std::mutex lock_;
  std::vector<ControllerEvent> events_;
  size_t scanIndex_ = 0;
};
