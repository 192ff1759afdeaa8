#include "project/arrangement.h"

#include <algorithm>

namespace {
bool IsOfClip(const PartRecord& part, int32_t clip) {
  return part.clip == static_cast<uint32_t>(clip);
}
}  // namespace

int32_t Arrangement::AddPart(int32_t track, int32_t clip, int32_t start, uint32_t length) {
  if (track < 0 || track >= kTrackCount || PartCount() >= kMaxParts) return 0;
  const auto at = std::upper_bound(parts_.begin(), parts_.end(), start,
                                   [](int32_t tick, const PartRecord& part) { return tick < part.start; });
  const auto added = parts_.insert(
      at, PartRecord{static_cast<uint16_t>(track), 0, static_cast<uint32_t>(clip), start, length});
  return static_cast<int32_t>(added - parts_.begin()) + 1;
}

void Arrangement::RemovePart(int32_t index) {
  if (index >= 0 && index < PartCount()) parts_.erase(parts_.begin() + index);
}

int32_t Arrangement::RemovePartsOfClip(int32_t clip) {
  return static_cast<int32_t>(
      std::erase_if(parts_, [clip](const PartRecord& part) { return IsOfClip(part, clip); }));
}

int32_t Arrangement::FindPartOfClip(int32_t clip) const {
  const auto found = std::find_if(parts_.begin(), parts_.end(),
                                  [clip](const PartRecord& part) { return IsOfClip(part, clip); });
  return found == parts_.end() ? -1 : static_cast<int32_t>(found - parts_.begin());
}

std::vector<int32_t> Arrangement::UsedClips() const {
  std::vector<int32_t> clips;
  clips.reserve(parts_.size());
  for (const PartRecord& part : parts_) clips.push_back(static_cast<int32_t>(part.clip));
  std::sort(clips.begin(), clips.end());
  clips.erase(std::unique(clips.begin(), clips.end()), clips.end());
  return clips;
}

int32_t Arrangement::SetClipLength(int32_t clip, uint32_t lengthTicks) {
  int32_t changed = 0;
  for (PartRecord& part : parts_) {
    if (!IsOfClip(part, clip)) continue;
    part.length = lengthTicks;
    ++changed;
  }
  return changed;
}

void Arrangement::UnselectAll() {
  for (PartRecord& part : parts_) part.flags &= static_cast<uint16_t>(~PartRecord::kSelected);
}

void Arrangement::SelectPartOfClip(int32_t clip) {
  const int32_t index = FindPartOfClip(clip);
  if (index >= 0) parts_[index].flags |= PartRecord::kSelected;
}
