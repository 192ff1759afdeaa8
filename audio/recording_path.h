#pragma once
// The recording path: each input block gets the input level and the input peak, runs through the record
// inserts and, while a recording runs, is appended to the new clip after the latency and count-in have been
// skipped. The clip's waveform (thumbnail pairs and the track view's columns) is built as the samples
// arrive, and the count of samples recorded is published for the engine, which grows the recorded part.
//
// Threads: Capture runs on the input device thread and does all its work under the document's record lock,
// which the owner also holds while a recording begins, finishes or is resumed, so a block is never half
// written when the clip's files change hands. The input thread never touches the arrangement.
#include <atomic>
#include <cstdint>

#include "foundation/shared_word.h"
#include "foundation/thread_checks.h"
#include "project/document.h"

class RecordingPath {
 public:
  static constexpr int32_t kUnityGain = 256;
  // How much of a take may be lost when the process is killed: the clip's file gets what was buffered and
  // a header describing it at least this often.
  static constexpr int64_t kCheckpointSamples = 11025;

  explicit RecordingPath(Document& doc) : doc_(doc) {}
  RecordingPath(const RecordingPath&) = delete;
  RecordingPath& operator=(const RecordingPath&) = delete;

  // "InputLevel" in dB: the gain becomes 256 x 10^(dB / 20), used truncated.
  void SetInputLevel(int32_t decibels);
  int32_t InputLevel() const { return inputLevel_; }
  double InputGain() const { return inputGain_.load(std::memory_order_relaxed); }
  // "Monitor": the input level and the peak apply only while it is on.
  void SetMonitor(bool on) { monitor_ = on ? 1 : 0; }
  int32_t InputPeak() const { return inputPeak_.load(std::memory_order_relaxed); }

  // Input thread: one block of mono samples. `processing` is the program's audio-processing flag and
  // `paused` whether the transport is paused; a failed write raises the write-error flag.
  void Capture(int16_t* samples, int32_t count, bool processing, bool paused);
  // Under the record lock, which it takes: the record inserts, then what a recording keeps of the block is
  // appended. False when a write fell short.
  bool WriteBlock(int16_t* samples, int32_t count, bool paused);

  // Owner, record lock held, after the pool began the clip: input samples still to drop (latency and
  // count-in) and fresh waveform accumulators for the clip's part.
  void BeginClip(int64_t skipSamples);
  // Owner, record lock held: after a pause the input continues the same clip.
  void Resume(int64_t skipSamples) {
    CHECK_HELD(doc_.recordLock);
    skip_ = skipSamples;
  }
  int64_t SkipCount() const { return skip_; }

  // Set by the input thread, taken by the interface's tick.
  bool TakeWriteError() { return writeError_.exchange(false); }
  // The samples of the current clip written so far; any thread.
  int64_t RecordedSampleCount() const { return recordedSamples_.load(std::memory_order_relaxed); }

 private:
  void ApplyInputLevel(int16_t* samples, int32_t count);
  // Record lock held: the written samples into the thumbnail pairs and the track view's columns.
  bool AddToWaveform(RecordingClip& recording, const int16_t* samples, int32_t count);
  void AddWindowToColumn(ThumbnailEntry& entry);
  int64_t ColumnEndInWindows(int32_t column) const;

  Document& doc_;
  int32_t inputLevel_ = 0;
  std::atomic<double> inputGain_{kUnityGain};
  SharedWord monitor_{0};
  std::atomic<int32_t> inputPeak_{0};
  std::atomic<bool> writeError_{false};
  std::atomic<int64_t> recordedSamples_{0};

  // Record lock held.
  int64_t skip_ = 0;
  int64_t nextCheckpoint_ = kCheckpointSamples;
  int32_t windowMaximum_ = -32768;
  int32_t windowMinimum_ = 32768;
  int64_t windowSamples_ = 0;
  int64_t nextWindowEnd_ = 512;
  int32_t columnMaximum_ = -32768;
  int32_t columnMinimum_ = 32768;
  int64_t columnWindows_ = 0;
  int32_t columnIndex_ = 0;
  int64_t nextColumnEnd_ = 0;
};
