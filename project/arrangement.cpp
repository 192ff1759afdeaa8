/*
 * Keeps the parts sorted by start and derives the project length from their ends. Adding a part
 * finds its sorted place directly, while replacing the list sorts it afresh; removals and length
 * changes leave the order intact, so they only measure again. StartScanAt turns a tick into the
 * list index from which playback goes on.
 */
#include "project/arrangement.h"

#include <algorithm>
#include <limits>

namespace {
bool IsOfClip(const PartRecord& part, int32_t clip) {
  return part.clip == static_cast<uint32_t>(clip);
}

uint32_t LengthOfClip(const Arrangement::SampleCounter& samples, const SongPosition& song, uint32_t clip) {
  return static_cast<uint32_t>(std::max(song.SamplesToTicks(samples(static_cast<int32_t>(clip))), 0));
}

// A part at -100 with length 50 ends at -50, which gives 0; an end beyond 32 bits gives
// 2147483647.
int32_t EndAsLength(int64_t end) {
  return static_cast<int32_t>(std::clamp<int64_t>(end, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

int32_t Arrangement::AddPart(int32_t track, int32_t clip, int32_t start, uint32_t length) {
  if (track < 0 || track >= kTrackCount || PartCount() >= kMaxParts) return 0;
  // With starts 0, 10, 10, 20, a part added at 10 goes to index 3 and the method returns 4.
  const auto at = std::upper_bound(parts_.begin(), parts_.end(), start,
                                   [](int32_t tick, const PartRecord& part) { return tick < part.start; });
  const auto added = parts_.insert(
      at, PartRecord{static_cast<uint16_t>(track), 0, static_cast<uint32_t>(clip), start, length});
  // One more part can only raise the greatest end, so the other parts need no new look.
  projectLength_ = std::max(projectLength_, EndAsLength(added->End()));
  return static_cast<int32_t>(added - parts_.begin()) + 1;
}

void Arrangement::RemovePart(int32_t index) {
  if (index < 0 || index >= PartCount()) return;
  parts_.erase(parts_.begin() + index);
  // The part removed may have been the one that set the project length.
  Measure();
}

int32_t Arrangement::RemovePartsOfClip(int32_t clip) {
  const auto removed = std::erase_if(parts_, [clip](const PartRecord& part) { return IsOfClip(part, clip); });
  Measure();
  return static_cast<int32_t>(removed);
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
  // std::unique drops only adjacent repeats, hence the sort before it: 7, 3, 7 becomes 3, 7.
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
  Measure();
  return changed;
}

void Arrangement::RefreshLengths(const SampleCounter& samples, const SongPosition& song) {
  for (PartRecord& part : parts_) part.length = LengthOfClip(samples, song, part.clip);
  Measure();
}

int32_t Arrangement::Verify(const SampleCounter& samples, const SongPosition& song) const {
  return static_cast<int32_t>(std::count_if(parts_.begin(), parts_.end(), [&](const PartRecord& part) {
    return part.length != LengthOfClip(samples, song, part.clip);
  }));
}

void Arrangement::SortAndMeasure() {
  std::stable_sort(parts_.begin(), parts_.end(),
                   [](const PartRecord& a, const PartRecord& b) { return a.start < b.start; });
  Measure();
}

void Arrangement::ReplaceParts(std::vector<PartRecord> parts) {
  // Cut before sorting, so the parts dropped are the last in stored order, not those with the
  // latest starts.
  if (parts.size() > static_cast<size_t>(kMaxParts)) parts.resize(kMaxParts);
  parts_ = std::move(parts);
  playScanPart_.store(0, std::memory_order_relaxed);
  SortAndMeasure();
}

void Arrangement::Measure() {
  int64_t end = 0;
  for (const PartRecord& part : parts_) end = std::max(end, part.End());
  projectLength_ = EndAsLength(end);
}

void Arrangement::StartScanAt(int32_t tick) {
  // Starts are sorted but ends are not, so the search runs from the front: with parts covering 0
  // to 1000 and 100 to 200, tick 500 gives index 0. A tick past every end gives PartCount().
  const auto first = std::find_if(parts_.begin(), parts_.end(),
                                  [tick](const PartRecord& part) { return part.End() >= tick; });
  playScanPart_.store(static_cast<int32_t>(first - parts_.begin()), std::memory_order_relaxed);
  controllers_.StartScanAt(tick);
}

// The grid and the drag offset also stay as they were.
void Arrangement::Reset() {
  parts_.clear();
  projectLength_ = 0;
  playScanPart_.store(0, std::memory_order_relaxed);
  controllers_.DeleteAll();
  colours_.Reset();
}
