// Editing the placement of the selected parts: copies, the part clipboard, moves and the grid.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <vector>

#include "foundation/op_result.h"
#include "project/arrangement.h"

namespace {
// Callers add in 64 bits and come here, so a sum beyond the range stops at its end instead of
// wrapping.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

// A part longer than a beat may start up to one beat early and still reach past tick 0; any other
// may not start before 0.
int32_t Arrangement::LowestStart(const PartRecord& part) {
  return part.length <= static_cast<uint32_t>(SongPosition::kTicksPerBeat) ? 0 : -SongPosition::kTicksPerBeat;
}

void Arrangement::AddSelected(const std::vector<PartRecord>& added) {
  if (added.empty()) return;
  for (PartRecord part : added) {
    // An assignment, so other flags of the source part are dropped.
    part.flags = PartRecord::kSelected;
    parts_.push_back(part);
  }
  // Appended in the order they were added, so the stable sort puts each after every part with the same or
  // an earlier start, as adding them one by one would.
  SortAndMeasure();
}

Arrangement::EditResult Arrangement::CloneSelected() {
  // Handing back the same clip number makes the clones share their sources' clips.
  return DuplicateSelected([](int32_t clip) { return ClipCopy{clip, kOpSuccess}; });
}

Arrangement::EditResult Arrangement::DuplicateSelected(const ClipCopier& copyClip) {
  std::vector<PartRecord> copies;
  int result = kOpSuccess;
  for (int32_t i = PartCount() - 1; i >= 0; --i) {
    PartRecord& source = parts_[i];
    if (!source.Selected()) continue;
    // The copies wait in their own vector, so parts_ does not grow during the loop and Room() is
    // compared with copies.size(). With room for 3 and 5 selected, the last 3 are copied and the
    // first 2 stay selected.
    if (copies.size() >= Room()) {
      result = kOpClipLimit;
      break;
    }
    const ClipCopy copy = copyClip(static_cast<int32_t>(source.clip));
    if (copy.result != kOpSuccess) {
      result = copy.result;
      break;
    }
    copies.push_back(source);
    copies.back().clip = static_cast<uint32_t>(copy.clip);
    source.SetSelected(false);
  }
  // Copies made before a failure are still added.
  AddSelected(copies);
  return {static_cast<int32_t>(copies.size()), result};
}

int32_t Arrangement::CopySelected() {
  // Cleared first, so copying with nothing selected leaves an empty clipboard.
  clipboard_.clear();
  std::copy_if(parts_.begin(), parts_.end(), std::back_inserter(clipboard_),
               [](const PartRecord& part) { return part.Selected(); });
  return ClipboardCount();
}

int32_t Arrangement::CutSelected() {
  CopySelected();
  DeleteSelected();
  return ClipboardCount();
}

void Arrangement::DeleteSelected() {
  std::erase_if(parts_, [](const PartRecord& part) { return part.Selected(); });
  SortAndMeasure();
}

Arrangement::EditResult Arrangement::Paste(int32_t tick) {
  UnselectAll();
  if (clipboard_.empty()) return {0, kOpSuccess};
  const int32_t earliest =
      std::min_element(clipboard_.begin(), clipboard_.end(), [](const PartRecord& a, const PartRecord& b) {
        return a.start < b.start;
      })->start;
  // Starts 960 and 1440 pasted at 480 shift by -480 to 480 and 960, keeping their distance.
  const int64_t shift = int64_t{tick} - earliest;
  const size_t fitting = std::min(clipboard_.size(), Room());
  std::vector<PartRecord> pasted(clipboard_.begin(), clipboard_.begin() + static_cast<ptrdiff_t>(fitting));
  for (PartRecord& part : pasted) part.start = ClampToInt32(part.start + shift);
  AddSelected(pasted);
  return {static_cast<int32_t>(fitting), fitting < clipboard_.size() ? kOpClipLimit : kOpSuccess};
}

void Arrangement::MoveSelected(int32_t tickOffset, int32_t trackOffset) {
  for (PartRecord& part : parts_) {
    if (!part.Selected()) continue;
    part.start = std::max(ClampToInt32(int64_t{part.start} + tickOffset), LowestStart(part));
    part.track =
        static_cast<uint16_t>(std::clamp<int64_t>(int64_t{part.track} + trackOffset, 0, kTrackCount - 1));
  }
  // Sorted after the loop, since reordering parts_ inside it could make the walk skip or repeat
  // parts.
  SortAndMeasure();
}

int32_t Arrangement::Snap(int32_t tick) const {
  if (grid_ == 0) return tick;
  const int64_t magnitude = std::abs(int64_t{tick});
  // Rounds to the nearest grid line, halves away from zero: with grid 480, tick 240 gives 960 /
  // 960 * 480 = 480 and 239 gives 958 / 960 * 480 = 0. The sign is put back afterwards, so -240
  // gives -480.
  const int64_t snapped = (2 * magnitude + grid_) / (2 * int64_t{grid_}) * grid_;
  return ClampToInt32(tick < 0 ? -snapped : snapped);
}

int32_t Arrangement::QuantizeSelected() {
  int32_t moved = 0;
  for (PartRecord& part : parts_) {
    if (!part.Selected()) continue;
    const int32_t snapped = Snap(part.start);
    if (snapped == part.start) continue;  // on the grid, or no grid
    const int32_t start = std::max(snapped, LowestStart(part));
    // With a beat of 480 and grid 960, a long part at -480 snaps to -960 and is held at -480, so
    // it has not moved and is not counted.
    if (start == part.start) continue;
    part.start = start;
    ++moved;
  }
  if (moved > 0) SortAndMeasure();
  return moved;
}

void Arrangement::SetDragOffset(int32_t pixels, int32_t tracks, const SongPosition& song) {
  if (grid_ != 0 && pixels != 0) {
    // Snapping the magnitude makes left and right drags of equal length land equally far away.
    const int32_t magnitude = ClampToInt32(std::abs(int64_t{pixels}));
    const int32_t snapped = song.TicksToPixels(Snap(song.PixelsToTicks(magnitude)));
    pixels = pixels < 0 ? -snapped : snapped;
  }
  dragOffsetX_ = pixels;
  dragOffsetY_ = tracks;
}
