#pragma once
// The arrangement: where clips sit on the tracks in time. A part plays its clip from the first sample for
// `length` ticks. Parts are kept in ascending start order; parts with the same start stay in the order they
// were added.
#include <cstdint>
#include <vector>

struct PartRecord {
  static constexpr uint16_t kSelected = 1;  // bit 0 of flags; the other bits are kept as read

  uint16_t track = 0;  // 0..11
  uint16_t flags = 0;
  uint32_t clip = 0;    // pool clip number
  int32_t start = 0;    // ticks; may be negative, down to minus one beat
  uint32_t length = 0;  // ticks: the clip's sample count converted

  bool Selected() const { return (flags & kSelected) != 0; }
};

class Arrangement {
 public:
  static constexpr int32_t kTrackCount = 12;
  // The most parts an arrangement holds; the project loader keeps to the same bound.
  static constexpr int32_t kMaxParts = 100000;

  // Inserts an unselected part after every part that starts at or before `start`. Returns its index + 1,
  // or 0 when the track is not one of the twelve or the arrangement is full.
  int32_t AddPart(int32_t track, int32_t clip, int32_t start, uint32_t length);
  void RemovePart(int32_t index);
  // Removes every part of the clip, keeping the order of the rest; returns how many went.
  int32_t RemovePartsOfClip(int32_t clip);

  int32_t PartCount() const { return static_cast<int32_t>(parts_.size()); }
  const PartRecord& Part(int32_t index) const { return parts_[index]; }
  // The first part of the clip in list order, or -1.
  int32_t FindPartOfClip(int32_t clip) const;
  bool ClipInUse(int32_t clip) const { return FindPartOfClip(clip) >= 0; }
  // Each clip number some part uses, once, ascending.
  std::vector<int32_t> UsedClips() const;

  // Sets the length of every part of the clip; returns how many parts that was.
  int32_t SetClipLength(int32_t clip, uint32_t lengthTicks);

  void UnselectAll();
  // Selects the first part of the clip; the others keep their state.
  void SelectPartOfClip(int32_t clip);

  // A new project: no parts.
  void Empty() { parts_.clear(); }

 private:
  std::vector<PartRecord> parts_;
};
