#pragma once
// The playback mixer: turns the arrangement into the stereo blocks the output device plays. It starts a
// clip stream for each part whose start is reached, reads up to twelve streams, runs the tracks' insert
// effects, applies volume and pan, feeds the aux buses through their effects, applies the master and
// keeps the peak meters. Levels are in 64ths; all sample arithmetic is 32-bit integer.
//
// Threads: everything but the meter and activity readers runs with the document's mixing lock held, by the
// render thread or by the owner (stopping streams, previews, offline mixes), so a stream is never closed
// while it is being read and an effect is never replaced while it runs. The worker thread, when started,
// runs tracks and buses of a block only while the mixing thread holds the lock and waits for it.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/meter_ring.h"
#include "audio/mix_worker.h"
#include "audio/track_sum.h"
#include "foundation/shared_word.h"
#include "pool/clip_stream.h"
#include "project/document.h"

class PlaybackMixer {
 public:
  static constexpr int32_t kStreamSlots = 12;
  static constexpr int32_t kTracks = MixerState::kTracks;
  static constexpr int32_t kMaxPathBytes = 4096;

  explicit PlaybackMixer(Document& doc) : doc_(doc) {}
  PlaybackMixer(const PlaybackMixer&) = delete;
  PlaybackMixer& operator=(const PlaybackMixer&) = delete;

  // Owner, with the lock held: closes the streams and gives the slots buffers of `readCacheSize` bytes and
  // the scratch room for blocks of `frames`. Nothing allocates on the render thread afterwards unless a
  // longer block arrives.
  void Prepare(int32_t readCacheSize, int32_t frames);
  // Owner: a second thread at `priority` that takes a share of the tracks (streams and inserts) and of the
  // returning buses of each block that runs insert effects; without it (or when it cannot start) the mixing
  // thread does all of them.
  void StartWorker(int priority);
  // Owner, with the lock held: the pool folder that streams open their clips from.
  void SetPoolFolder(const std::string& folder) {
    CHECK_HELD(doc_.mixingLock);
    folder_ = folder;
  }

  // Mixes `frames` frames of the arrangement from sample position `position` (negative during a
  // count-in): applies the controller events due there, then starts each part's stream at the exact frame
  // its start falls on.
  void MixArrangement(int64_t position, int16_t* block, int32_t frames);
  // Mixes the open streams, the effects' tails and the preview into `samples` interleaved samples.
  void MixBlock(int16_t* block, int32_t samples);

  // A stream of `clip` on `track` from sample `offset`, heard until its file ends (or, while silent, until
  // `endBytes` of samples have passed): false when all slots are busy or the file cannot be opened.
  bool StartStream(int32_t clip, int32_t track, int64_t offset, int64_t endBytes);
  // Closes every stream slot.
  void CloseStreams();
  int32_t ActiveStreams() const;

  // The clip previewed over the mix from `first` for `count` samples (0 and 2147483647 for a whole clip);
  // false when its file cannot be opened.
  bool StartPreview(int32_t clip, int64_t first, int64_t count);
  // False when no preview was running.
  bool StopPreview();
  bool PreviewActive() const { return preview_.active; }

  // Meters: the frame matching what is heard, and the decaying master peaks.
  MeterRing& Meters() { return meters_; }
  int32_t MasterPeakLeft() const { return peakLeft_.load(std::memory_order_relaxed); }
  int32_t MasterPeakRight() const { return peakRight_.load(std::memory_order_relaxed); }

  // Set by the recording path: a recording mutes nothing but its own clip's parts, unless
  // `muteDuringRecord` (the preference) silences every track while it runs.
  SharedWord recording{0};
  SharedWord recordingClip{0};
  SharedWord muteDuringRecord{0};

 private:
  struct StreamSlot {
    Shared<bool> active = false;  // read without the lock by ActiveStreams
    int32_t track = 0;
    int64_t endBytes = 0;
    ClipStream stream;
  };
  struct Preview {
    Shared<bool> active = false;  // read without the lock by PreviewActive
    int64_t current = 0;
    int64_t end = 0;
    ClipStream stream;
  };

  // Applies the controller events due at `tick` to the mixer and the effects.
  void PlayControllers(int32_t tick);
  bool EnsureScratch(int32_t frames);
  // The two spare buffers (one per mixing thread), then one channel buffer per track.
  static constexpr int32_t kSpares = 2;
  int16_t* Channel(int32_t track) {
    return scratch_.get() + static_cast<size_t>(track + kSpares) * capacity_;
  }
  int16_t* Spare(int32_t thread = 0) { return scratch_.get() + static_cast<size_t>(thread) * capacity_; }
  // The block's sums: left, right and one per aux bus.
  static constexpr int32_t kSums = 2 + MixerState::kAuxBuses;
  int32_t* Sum(int32_t n) { return sums_.get() + static_cast<size_t>(n) * capacity_; }
  // A block's work in items the worker can share: each track's streams and inserts, then each returning
  // bus's effect.
  enum class Stage { kTracks, kBuses };
  // Runs items 0..items-1 of `stage`, shared with the worker when `shared`.
  void RunStage(Stage stage, int32_t frames, int32_t items, bool shared);
  static void RunItem(void* mixer, int32_t item, int32_t thread);
  // Whether a block's work is worth sharing: when two or more insert effects run.
  bool ShareInserts() const;
  // Reads the streams and runs the insert effects of every track; returns the tracks that read audio as
  // bits.
  uint32_t PrepareTracks(int32_t frames);
  // The track's streams read into its channel buffer (with mixing thread `thread`'s spare buffer) and its
  // insert effects run; false when no stream was heard.
  bool PrepareTrack(int32_t frames, int32_t track, int32_t thread);
  void SumTracks(int16_t* block, int32_t frames, uint32_t tracks, MeterRing::Frame& peaks);
  // Runs the sums of buses_[n] through its effect.
  void FeedBus(int32_t frames, int32_t n);
  void MixPreview(int16_t* block, int32_t frames);
  // The sample file's path in `path_`; false when it does not fit.
  bool FormatPath(int32_t clip);

  Document& doc_;
  std::array<StreamSlot, kStreamSlots> slots_;
  int32_t readCacheSize_ = CacheSettings::kDefaultRead;
  Preview preview_;
  std::unique_ptr<int16_t[]> scratch_;  // the spare buffers, then one channel buffer per track
  size_t capacity_ = 0;                 // frames per buffer
  std::unique_ptr<int32_t[]> sums_;     // kSums buffers of capacity_
  // A bus whose sums go through its effect and come back at its level.
  struct ReturningBus {
    Effect* effect;
    int32_t level;
    int32_t* sums;
  };
  std::array<ReturningBus, MixerState::kAuxBuses> buses_{};
  // The stage being run: set before its items are shared, read by both threads.
  Stage stage_ = Stage::kTracks;
  bool sharing_ = false;  // this block's stages are shared with the worker
  int32_t stageFrames_ = 0;
  std::array<bool, kTracks> trackRead_{};  // each written by the thread that ran the track
  std::string folder_;
  char path_[kMaxPathBytes] = {};
  MeterRing meters_;
  const track_sum::Path sumPath_ = track_sum::Fastest();
  std::atomic<int32_t> peakLeft_{0};
  std::atomic<int32_t> peakRight_{0};
  MixWorker worker_;  // last: it is joined before the buffers it works on go
};
