/*
 * Turns thumbnail files into per-pixel columns and draws them, keeping the results in a small
 * shared cache. Drawing looks up the clip's entry, discards it if it was made for another beat
 * size, and loads a new one when needed. A recording instead gets an empty entry with spare room
 * and appends to it while another thread may draw. The mutex guards the list of entries, while an
 * entry's growth is published through its atomic column count. Files are read and columns computed
 * outside the lock.
 */
#include "pool/thumbnail_cache.h"

#include <algorithm>
#include <new>

#include "platform/files.h"
#include "pool/clip_file.h"
#include "pool/clip_labels.h"
#include "pool/pool_names.h"
#include "pool/thumbnail_file.h"
#include "project/song_position.h"

namespace {
constexpr int32_t kRecordingMinimumColumns = 30720;

// The clip's thumbnail pairs; none when the file cannot be read. A file longer than its clip could have
// made is read only as far as the clip goes.
std::optional<std::vector<ThumbnailPair>> ReadPairs(const std::string& folder, int32_t clip) {
  const std::string path = PoolFilePath(folder, PoolFileKind::kThumbnail, clip);
  FileHandle file = OpenFile(path, "rb");
  const int64_t length = FileSize(path);
  if (!file || length < 0) return std::nullopt;
  // One more than the whole blocks, for a last block that is only partly filled.
  const int64_t clipPairs = ClipSampleCount(folder, clip) / kThumbnailBlockSamples + 1;
  std::vector<ThumbnailPair> pairs(static_cast<size_t>(std::min(length / 2, clipPairs)));
  // Shrinks to the pairs actually read, so a short read leaves no made-up silence at the end.
  pairs.resize(fread(pairs.data(), sizeof(ThumbnailPair), pairs.size(), file.get()));
  return pairs;
}

int32_t ColumnsForSamples(const SongPosition& song, int64_t samples) {
  return std::max(song.TicksToPixels(song.SamplesToTicks(samples)), 0);
}

// A part starts at most one beat before the song and is seen no further than the song's greatest length, so
// no more columns can be shown. A project may set any tempo, and at the highest ones a clip of a few blocks
// would otherwise spread over a hundred million columns.
int32_t VisibleColumnsForSamples(const SongPosition& song, int64_t samples) {
  return std::min(ColumnsForSamples(song, samples),
                  song.TicksToPixels(song.MaximumLength() + SongPosition::kTicksPerBeat));
}

// One column per pixel at the current beat size. Each column starts from the last pair the previous one
// took and takes in the pairs up to its own end; the clip's last pair is left out.
std::unique_ptr<int8_t[]> MakeColumns(const std::vector<ThumbnailPair>& pairs, const SongPosition& song,
                                      int32_t count) {
  // Two bytes per column, maximum before minimum. The non-throwing form lets the callers report a
  // failed allocation as a null entry.
  std::unique_ptr<int8_t[]> columns(new (std::nothrow) int8_t[2 * static_cast<size_t>(count)]);
  if (!columns) return columns;
  const int64_t readable = std::max<int64_t>(static_cast<int64_t>(pairs.size()) - 1, 0);
  int64_t taken = 0;
  for (int32_t c = 1; c <= count; ++c) {
    // The end of column c counted in whole blocks. When zoomed in, several columns can share the
    // same end. At half a block per pixel with 4 pairs (3 readable), the ends are 0, 1, 1, 2, 2,
    // 3, 3, 3.
    const int64_t end =
        std::min(song.TicksToSamples(song.PixelsToTicks(c)) / kThumbnailBlockSamples, readable);
    int8_t minimum = 0;
    int8_t maximum = 0;
    // Starting from the previous pair joins neighbouring columns and fills those that take no new
    // pair. In the example above, column 3 repeats pair 0, and column 4 spans pairs 0 and 1.
    if (taken > 0) {
      minimum = pairs[taken - 1].minimum;
      maximum = pairs[taken - 1].maximum;
    } else if (taken < end) {
      // Starting from the first pair instead of 0 keeps a block that lies wholly above or below
      // the zero line from being stretched to it.
      minimum = pairs[0].minimum;
      maximum = pairs[0].maximum;
    }
    for (; taken < end; ++taken) {
      minimum = std::min(minimum, pairs[taken].minimum);
      maximum = std::max(maximum, pairs[taken].maximum);
    }
    columns[2 * (c - 1)] = maximum;
    columns[2 * (c - 1) + 1] = minimum;
  }
  return columns;
}
}  // namespace

ThumbnailEntry::ThumbnailEntry(int32_t clip, int32_t beatSize, std::optional<std::string> label,
                               std::unique_ptr<int8_t[]> columns, int32_t capacity, int32_t count)
    : clip_(clip),
      beatSize_(beatSize),
      label_(std::move(label)),
      columns_(std::move(columns)),
      capacity_(capacity),
      count_(count) {}

bool ThumbnailEntry::AppendColumn(int8_t maximum, int8_t minimum) {
  // Relaxed is enough because only the appending thread changes the count, so there must be just
  // one such thread per entry.
  const int32_t count = count_.load(std::memory_order_relaxed);
  if (count >= capacity_) return false;
  columns_[2 * count] = maximum;
  columns_[2 * count + 1] = minimum;
  // Release pairs with the acquire in ColumnCount: a reader that sees the new count also sees the
  // two bytes written before it.
  count_.store(count + 1, std::memory_order_release);
  return true;
}

ThumbnailEntryPtr ThumbnailCache::Load(const std::string& folder, const SongPosition& song, int32_t clip) {
  // An early way out before the file is read. The lock is not held between here and Insert, so
  // Insert checks the room again. A clip that already has an entry may be replaced even in a full
  // cache.
  if (Count() >= kMaxEntries && !Find(clip)) return nullptr;
  const std::optional<std::vector<ThumbnailPair>> pairs = ReadPairs(folder, clip);
  if (!pairs) return nullptr;
  const int32_t count =
      VisibleColumnsForSamples(song, static_cast<int64_t>(pairs->size()) * kThumbnailBlockSamples);
  std::unique_ptr<int8_t[]> columns = MakeColumns(*pairs, song, count);
  if (!columns) return nullptr;
  // Capacity equals count, so AppendColumn refuses to extend a loaded entry.
  auto entry = std::make_shared<ThumbnailEntry>(
      clip, song.BeatSize(), ReadClipLabel(folder, clip, kLabelBytes), std::move(columns), count, count);
  return Insert(entry) ? entry : nullptr;
}

ThumbnailEntryPtr ThumbnailCache::StartRecordingEntry(const SongPosition& song, int32_t clip) {
  if (Count() >= kMaxEntries && !Find(clip)) return nullptr;
  // The whole possible clip is covered, without the limit of VisibleColumnsForSamples. The minimum
  // of 30720 columns takes 61440 bytes.
  const int32_t capacity = std::max(ColumnsForSamples(song, kMaxClipSamples) + 1, kRecordingMinimumColumns);
  std::unique_ptr<int8_t[]> columns(new (std::nothrow) int8_t[2 * static_cast<size_t>(capacity)]);
  if (!columns) return nullptr;
  auto entry =
      std::make_shared<ThumbnailEntry>(clip, song.BeatSize(), std::nullopt, std::move(columns), capacity, 0);
  return Insert(entry) ? entry : nullptr;
}

// Returns a shared pointer, so the entry stays alive after the lock is released even if another
// thread drops it.
ThumbnailEntryPtr ThumbnailCache::Find(int32_t clip) const {
  std::lock_guard lock(mutex_);
  for (const ThumbnailEntryPtr& entry : entries_) {
    if (entry->Clip() == clip) return entry;
  }
  return nullptr;
}

void ThumbnailCache::Drop(int32_t clip) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [clip](const ThumbnailEntryPtr& entry) { return entry->Clip() == clip; });
}

void ThumbnailCache::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

int32_t ThumbnailCache::Count() const {
  std::lock_guard lock(mutex_);
  return static_cast<int32_t>(entries_.size());
}

std::string ThumbnailCache::LabelOf(int32_t clip) const {
  const ThumbnailEntryPtr entry = Find(clip);
  return entry && entry->Label() ? *entry->Label() : std::string();
}

void ThumbnailCache::Draw(Surface& surface, const std::string& folder, const SongPosition& song, int32_t clip,
                          const ThumbnailView& view) {
  ThumbnailEntryPtr entry = Find(clip);
  if (entry && entry->BeatSize() != song.BeatSize()) {
    // Removes this very entry, not whatever the clip has by now: another thread may have put in a
    // new one since Find.
    DropEntry(entry.get());
    entry.reset();
  }
  if (!entry) entry = Load(folder, song, clip);
  if (!entry) return;
  // Read once, so columns appended during the loop wait for the next drawing.
  const int32_t count = entry->ColumnCount();
  const int32_t left = std::max(view.area.left, 0);
  const int32_t right = std::min(view.area.right, surface.width);
  const int32_t top = std::max(view.area.top, 0);
  const int32_t bottom = std::min(view.area.bottom, surface.height) - 1;
  for (int32_t x = left; x < right; ++x) {
    // Counted from the unclipped left edge. With area.left at -10 and firstColumn 0, the pixel at
    // x = 0 shows column 10.
    const int64_t column = int64_t{view.firstColumn} + (x - view.area.left);
    if (column < 0) continue;
    if (column >= count) break;
    const int32_t c = static_cast<int32_t>(column);
    // Samples are scaled by 1/128 and y grows downwards. With a halfHeight of 64, a maximum of 127
    // lies 63 pixels above the centre and a minimum of -128 lies 64 below.
    const int32_t high = view.centreY - ((entry->Maximum(c) * view.halfHeight) >> 7);
    const int32_t low = view.centreY - ((entry->Minimum(c) * view.halfHeight) >> 7);
    const int32_t y1 = std::max(std::min(high, low), top);
    const int32_t y2 = std::min(std::max(high, low), bottom);
    // The column lies wholly above or below the visible box.
    if (y1 > y2) continue;
    const bool highlighted = c >= view.highlightFrom && c < view.highlightTo;
    DrawVLine(surface, x, y1, y2 - y1, highlighted ? view.highlight : view.colour);
  }
}

bool ThumbnailCache::Insert(ThumbnailEntryPtr entry) {
  std::lock_guard lock(mutex_);
  const int32_t clip = entry->Clip();
  // The old entry goes first, so a replacement fits in a full cache: 256 entries become 255, then
  // 256 again.
  std::erase_if(entries_, [clip](const ThumbnailEntryPtr& old) { return old->Clip() == clip; });
  // Reads the size directly because Count would lock the same non-recursive mutex again.
  if (static_cast<int32_t>(entries_.size()) >= kMaxEntries) return false;
  entries_.push_back(std::move(entry));
  return true;
}

void ThumbnailCache::DropEntry(const ThumbnailEntry* entry) {
  std::lock_guard lock(mutex_);
  // Compares addresses only, so nothing happens when the entry has already left the cache.
  std::erase_if(entries_, [entry](const ThumbnailEntryPtr& held) { return held.get() == entry; });
}
