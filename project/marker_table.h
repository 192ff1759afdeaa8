#pragma once
// Markers: up to 24 unnamed ticks on the timeline, kept in ascending order (ticks compared as unsigned
// 32-bit numbers, as they are stored). Equal ticks may occur.
#include <array>
#include <cstdint>
#include <string>

class MarkerTable {
 public:
  static constexpr int32_t kMaxMarkers = 24;

  // Removes the marker at the tick if there is one, else inserts one. False when the table is full.
  bool Toggle(int32_t tick);
  // Adds a marker and sorts the table; false (nothing changed) when the table is full.
  bool Insert(int32_t tick);
  // Appends a marker read from a project as it is, without sorting; false when the table is full.
  bool AddAsRead(int32_t tick);
  // The first marker at exactly this tick, or -1.
  int32_t Find(int32_t tick) const;
  // Removes the marker at the index, keeping the order of the rest.
  void Delete(int32_t index);
  void DeleteAll() { count_ = 0; }

  int32_t Count() const { return count_; }
  int32_t Marker(int32_t index) const { return static_cast<int32_t>(ticks_[index]); }

 private:
  std::array<uint32_t, kMaxMarkers> ticks_{};
  int32_t count_ = 0;
};

// How the markers dialog lists a marker at `tick`: "%04d:%d:%03d" of bar, beat and tick counted from 0 in
// bars and beats, or the time readout ("%d:%02d:%02d.%03d") in time mode.
std::string MarkerText(int32_t tick, bool timeMode);
