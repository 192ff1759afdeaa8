#pragma once
// Waveform previews resampled to the zoom in force: one (maximum, minimum) pair per screen column, so that
// drawing a part touches one pair per column. Entries are made from thumbnail files on demand, or grow
// column by column while their clip is recorded.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "ui/primitives.h"

class SongPosition;

class ThumbnailEntry {
 public:
  // Room for `capacity` columns, of which the first `count` are already in `columns`.
  ThumbnailEntry(int32_t clip, int32_t beatSize, std::optional<std::string> label,
                 std::unique_ptr<int8_t[]> columns, int32_t capacity, int32_t count);

  int32_t Clip() const { return clip_; }
  // The beat size in pixels the columns were made for.
  int32_t BeatSize() const { return beatSize_; }
  int32_t Capacity() const { return capacity_; }
  const std::optional<std::string>& Label() const { return label_; }

  int32_t ColumnCount() const { return count_.load(std::memory_order_acquire); }
  int8_t Maximum(int32_t column) const { return columns_[2 * column]; }
  int8_t Minimum(int32_t column) const { return columns_[2 * column + 1]; }

  // Adds a column after the last one; false when the room is used up. The columns never move, and a column
  // is counted only once written, so another thread may draw the entry meanwhile.
  bool AppendColumn(int8_t maximum, int8_t minimum);

 private:
  const int32_t clip_;
  const int32_t beatSize_;
  const std::optional<std::string> label_;
  const std::unique_ptr<int8_t[]> columns_;
  const int32_t capacity_;
  std::atomic<int32_t> count_;
};

using ThumbnailEntryPtr = std::shared_ptr<ThumbnailEntry>;

// Where and how Draw puts a part's preview.
struct ThumbnailView {
  Rect area;                  // the part's visible box; pixels outside it are left alone
  int32_t firstColumn = 0;    // the column drawn at area.left (the part's head hidden left of the view)
  int32_t centreY = 0;        // the zero line
  int32_t halfHeight = 0;     // pixels from the zero line to a full-scale sample
  int32_t highlightFrom = 0;  // columns [highlightFrom, highlightTo) use `highlight`
  int32_t highlightTo = 0;
  Colour colour = 0;
  Colour highlight = 0;
};

// At most 256 entries. Entries are shared, so a recording keeps its entry while the cache drops it.
// Adding and removing entries is guarded, so the recording may begin and end on another thread than the
// one that draws.
class ThumbnailCache {
 public:
  static constexpr int32_t kMaxEntries = 256;
  static constexpr size_t kLabelBytes = 64;

  // Makes the clip's entry from its thumbnail file at the current beat size, replacing any entry it had.
  // Null when the cache is full or the file cannot be read.
  ThumbnailEntryPtr Load(const std::string& folder, const SongPosition& song, int32_t clip);
  // An entry without label that the recording path fills column by column. Room is made at once for the
  // longest clip at the current zoom (address space only, until written), so appending never reallocates.
  // Null when the cache is full or memory runs out.
  ThumbnailEntryPtr StartRecordingEntry(const SongPosition& song, int32_t clip);

  ThumbnailEntryPtr Find(int32_t clip) const;
  // Removes the clip's entry, keeping the order of the others.
  void Drop(int32_t clip);
  void Clear();
  int32_t Count() const;
  // The cached label; empty when the clip has no entry or no label.
  std::string LabelOf(int32_t clip) const;

  // Draws the clip's preview, remaking its entry when the zoom changed since it was made. Nothing is drawn
  // when no entry can be made.
  void Draw(Surface& surface, const std::string& folder, const SongPosition& song, int32_t clip,
            const ThumbnailView& view);

 private:
  // Adds an entry in place of the clip's previous one; false when the cache is full.
  bool Insert(ThumbnailEntryPtr entry);
  void DropEntry(const ThumbnailEntry* entry);

  mutable std::mutex mutex_;
  std::vector<ThumbnailEntryPtr> entries_;
};
