#pragma once
// The arrangement: where clips sit on the tracks in time. A part plays its clip from the first sample for
// `length` ticks. Parts are kept in ascending start order; parts with the same start stay in the order they
// were added, and every re-sort keeps that order.
//
// Threads: the owner's thread (the main thread) changes the parts, with the document's mixing lock held
// while the song plays (DocumentChanges decides), and reads them freely; the render thread reads the parts
// and moves the play scan only with the mixing lock held. The controller events have a lock of their own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "project/controllers.h"
#include "project/song_position.h"
#include "project/track_colours.h"

struct PartRecord {
  static constexpr uint16_t kSelected = 1;  // bit 0 of flags; the other bits are kept as read

  uint16_t track = 0;  // 0..11
  uint16_t flags = 0;
  uint32_t clip = 0;    // pool clip number
  int32_t start = 0;    // ticks; may be negative, down to minus one beat
  uint32_t length = 0;  // ticks: the clip's sample count converted

  bool Selected() const { return (flags & kSelected) != 0; }
  void SetSelected(bool on) { flags = static_cast<uint16_t>(on ? flags | kSelected : flags & ~kSelected); }
  // Ticks of the last point the part covers, which may lie beyond 32 bits.
  int64_t End() const { return int64_t{start} + length; }
};

class Arrangement {
 public:
  static constexpr int32_t kTrackCount = 12;
  // The most parts an arrangement holds; the project loader keeps to the same bound.
  static constexpr int32_t kMaxParts = 100000;
  static constexpr int32_t kTrackHeight = 26;
  static constexpr uint16_t kOutlineColour = 0x0008;
  static constexpr uint16_t kSelectedOutlineColour = 0x8000;

  // A clip's length in samples (0 when it has no sample file).
  using SampleCounter = std::function<int32_t(int32_t clip)>;
  // Copies a clip to a new number: the new clip, or 0 with an OpResult code.
  struct ClipCopy {
    int32_t clip;
    int result;
  };
  using ClipCopier = std::function<ClipCopy(int32_t clip)>;
  // What an editing command did: parts handled and an OpResult code (kOpClipLimit when the arrangement was
  // full; parts added before that stay).
  struct EditResult {
    int32_t count;
    int result;
  };

  Arrangement() = default;
  Arrangement(const Arrangement&) = delete;
  Arrangement& operator=(const Arrangement&) = delete;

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
  // The part being recorded grows as the input arrives, without re-sort or measuring until the recording is
  // finished.
  void SetRecordedLength(int32_t index, uint32_t lengthTicks) {
    parts_[static_cast<size_t>(index)].length = lengthTicks;
  }
  // Sets every part's length from its clip's sample count.
  void RefreshLengths(const SampleCounter& samples, const SongPosition& song);
  // How many parts' lengths differ from their clip's sample count; changes nothing.
  int32_t Verify(const SampleCounter& samples, const SongPosition& song) const;
  // The greatest part end, at least 0. Every change to the parts keeps it current.
  int32_t ProjectLength() const { return projectLength_; }
  // Re-sorts the list (keeping the order of equal starts) and recomputes the project length.
  void SortAndMeasure();
  // Takes a loaded project's parts in their stored order, at most kMaxParts of them, then sorts and
  // measures; playback scans from the first.
  void ReplaceParts(std::vector<PartRecord> parts);

  // Selection. Only parts of non-zero length are ever selected by position.
  // Selects the parts on tracks first..last that overlap [from, to] and unselects all others; returns how
  // many are selected.
  int32_t SelectInRectangle(int32_t firstTrack, int32_t lastTrack, int32_t fromTick, int32_t toTick);
  // Selects the last part in the list on the track that covers the tick (start <= tick <= end); the others
  // keep their state. When none does, unselects every part and returns false.
  bool SelectAt(int32_t track, int32_t tick);
  // The clip of the part SelectAt would select, or -1.
  int32_t ClipAt(int32_t track, int32_t tick) const;
  // Every part of non-zero length, wherever it lies.
  int32_t SelectAll();
  void UnselectAll();
  // The first selected part of non-zero length at or after the index: its index + 1, or 0.
  int32_t NextSelected(int32_t fromIndex) const;
  // Selects the first part of the clip; the others keep their state.
  void SelectPartOfClip(int32_t clip);

  // Editing the selected parts.
  // A copy of each selected part, from the last to the first; each copy is selected and its source not.
  EditResult CloneSelected();
  // Like CloneSelected, but each copy plays a new copy of its clip; stops with the copier's code.
  EditResult DuplicateSelected(const ClipCopier& copyClip);
  // Replaces the clipboard with the selected parts, in list order; returns how many.
  int32_t CopySelected();
  // Copies, then deletes the selected parts; returns the clipboard count.
  int32_t CutSelected();
  void DeleteSelected();
  // Unselects all, then adds the clipboard's parts, selected, shifted so the earliest lands on the tick.
  EditResult Paste(int32_t tick);
  int32_t ClipboardCount() const { return static_cast<int32_t>(clipboard_.size()); }
  // Shifts the selected parts by ticks and tracks. A part of at most one beat stops at 0, a longer part at
  // minus one beat; tracks stop at the first and last.
  void MoveSelected(int32_t tickOffset, int32_t trackOffset);
  // Snaps the start of each selected part to the grid, within the same limits as a move; returns how many
  // moved.
  int32_t QuantizeSelected();

  // The grid in ticks; 0 turns snapping off.
  void SetGrid(int32_t ticks) { grid_ = ticks > 0 ? ticks : 0; }
  int32_t Grid() const { return grid_; }
  // The nearest multiple of the grid, halves away from zero; the tick itself when the grid is 0.
  int32_t Snap(int32_t tick) const;

  // Where the selected parts are drawn while being dragged: the pixel offset snapped to the grid (keeping
  // its sign) and the track offset. Set back to 0, 0 when the drag ends.
  void SetDragOffset(int32_t pixels, int32_t tracks, const SongPosition& song);
  int32_t DragOffsetX() const { return dragOffsetX_; }
  int32_t DragOffsetY() const { return dragOffsetY_; }

  TrackColours& Colours() { return colours_; }
  const TrackColours& Colours() const { return colours_; }
  ControllerList& Controllers() { return controllers_; }
  const ControllerList& Controllers() const { return controllers_; }

  // Playback starts here: the first part that ends at or after the tick, and the first controller event at
  // or after it.
  void StartScanAt(int32_t tick);
  int32_t PlayScanPart() const { return playScanPart_.load(std::memory_order_relaxed); }
  // Playback has started the part at the scan index (or passed it by).
  void AdvancePlayScan() { playScanPart_.fetch_add(1, std::memory_order_relaxed); }

  // A new project: no parts, no controller events, every track colour back to the first. The clipboard
  // keeps its parts.
  void Reset();

 private:
  // The lowest start a move or quantize may give the part.
  static int32_t LowestStart(const PartRecord& part);
  // Room for this many more parts.
  size_t Room() const { return static_cast<size_t>(kMaxParts - PartCount()); }
  // Adds the parts with only their selected flag set, where AddPart would put them one after another.
  void AddSelected(const std::vector<PartRecord>& added);
  // The part SelectAt and ClipAt find, or -1.
  int32_t PartAt(int32_t track, int32_t tick) const;
  void Measure();

  std::vector<PartRecord> parts_;
  std::vector<PartRecord> clipboard_;
  std::atomic<int32_t> playScanPart_ = 0;
  int32_t dragOffsetX_ = 0;
  int32_t dragOffsetY_ = 0;
  int32_t grid_ = SongPosition::kTicksPerBeat;
  int32_t projectLength_ = 0;
  TrackColours colours_;
  ControllerList controllers_;
};
