#pragma once
#include <cstdint>

// Clip groups are stored as one digit character ('0' + group) in label files and the directory cache.
constexpr int32_t kClipGroupCount = 9;
constexpr int32_t kAllClipGroups = 255;  // group filter that lets every clip through

// "General", "Bass", "Drums", "Effects", "Guitar", "Layer", "Loop", "Sequence", "Vocals", in chooser order;
// "" for a value outside 0..8.
const char* ClipGroupName(int32_t group);

inline bool IsClipGroup(int32_t group) {
  return group >= 0 && group < kClipGroupCount;
}
// A stored digit outside '0'..'8' reads as group 0, so no other value reaches the tables indexed by group.
inline int32_t GroupFromDigit(char digit) {
  const int32_t group = static_cast<unsigned char>(digit) - '0';
  return IsClipGroup(group) ? group : 0;
}
inline char GroupDigit(int32_t group) {
  return static_cast<char>('0' + (IsClipGroup(group) ? group : 0));
}
