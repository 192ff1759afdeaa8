/*
 * Carries input samples into the clip being recorded. Capture applies the input level when
 * monitoring is on, then WriteBlock runs the effects, drops the samples to be skipped, writes the
 * rest and feeds the same samples to the waveform. Samples are changed in place, so gain and
 * effects end up in the file. BeginClip must reset the counters before a clip's first block, under
 * the record lock that WriteBlock takes.
 */
#include "audio/recording_path.h"

#include <algorithm>
#include <cmath>

#include "foundation/thread_checks.h"
#include "pool/clip_file.h"

// Decibels become a linear factor: 20 dB is ten times unity, and 0 dB is exactly unity, which lets
// ApplyInputLevel skip the scaling.
void RecordingPath::SetInputLevel(int32_t decibels) {
  inputLevel_ = decibels;
  inputGain_.store(kUnityGain * std::pow(10.0, decibels * 0.05), std::memory_order_relaxed);
}

// The factor is in 256ths, so 512 turns 1000 into 2000. The peak follows positive samples only and
// can only rise here; WriteBlock lets it decay.
void RecordingPath::ApplyInputLevel(int16_t* samples, int32_t count) {
  int32_t peak = inputPeak_.load(std::memory_order_relaxed);
  const double gain = InputGain();
  if (gain != kUnityGain) {
    const auto factor = static_cast<int32_t>(gain);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t s = std::clamp((samples[i] * factor) >> 8, -32768, 32767);
      samples[i] = static_cast<int16_t>(s);
      peak = std::max(peak, s);
    }
  } else {
    for (int32_t i = 0; i < count; ++i) peak = std::max(peak, int32_t{samples[i]});
  }
  inputPeak_.store(peak, std::memory_order_relaxed);
}

void RecordingPath::Capture(int16_t* samples, int32_t count, bool processing, bool paused) {
  if (monitor_ != 0) ApplyInputLevel(samples, count);
  if (processing && !WriteBlock(samples, count, paused)) writeError_.store(true);
}

// Effects run even while paused or without a clip. Those blocks return before the skip count is
// touched, so they do not use it up.
bool RecordingPath::WriteBlock(int16_t* samples, int32_t count, bool paused) {
  inputPeak_.store((inputPeak_.load(std::memory_order_relaxed) * 3) >> 2, std::memory_order_relaxed);
  std::lock_guard lock(doc_.recordLock);
  for (int32_t slot = EffectSlots::kAuxBuses; slot < EffectSlots::kBusSlots; ++slot)
    if (Effect* effect = doc_.effects.Bus(slot)) effect->ProcessBlock(samples, count);
  RecordingClip* recording = doc_.pool.Recording();
  if (paused || !recording || !recording->samples) return true;

  // With 700 samples to skip and blocks of 512, the first block is dropped whole, and the second
  // loses 188 and writes 324.
  if (skip_ > 0) {
    if (count <= skip_) {
      skip_ -= count;
      return true;
    }
    samples += skip_;
    count -= static_cast<int32_t>(skip_);
    skip_ = 0;
  }
  FILE* file = recording->samples.get();
  if (WriteClipSamples(file, samples, static_cast<size_t>(count)) < static_cast<size_t>(count)) return false;

  // The length comes from the file position, at two bytes per sample after the header.
  const int64_t recorded = (ftello(file) - kClipHeaderBytes) / 2;
  if (recorded <= 0) return true;
  recordedSamples_.store(recorded, std::memory_order_relaxed);
  if (recorded >= nextCheckpoint_) {
    if (!CheckpointSampleFile(file)) return false;
    nextCheckpoint_ = recorded + kCheckpointSamples;
  }
  return AddToWaveform(*recording, samples, count);
}

void RecordingPath::BeginClip(int64_t skipSamples) {
  CHECK_HELD(doc_.recordLock);
  skip_ = std::max<int64_t>(skipSamples, 0);
  recordedSamples_.store(0, std::memory_order_relaxed);
  nextCheckpoint_ = kCheckpointSamples;
  // Starting values at or beyond the 16-bit limits let the first sample set both extremes.
  windowMaximum_ = -32768;
  windowMinimum_ = 32768;
  windowSamples_ = 0;
  nextWindowEnd_ = 512;
  columnMaximum_ = -32768;
  columnMinimum_ = 32768;
  columnWindows_ = 0;
  columnIndex_ = 0;
  nextColumnEnd_ = ColumnEndInWindows(0);
}

// Ends are counted in whole 512-sample windows from the clip's start, so rounding does not add up:
// a column ending at sample 2000 ends at window 3.
int64_t RecordingPath::ColumnEndInWindows(int32_t column) const {
  const SongPosition& song = doc_.song;
  return song.TicksToSamples(song.PixelsToTicks(column + 1)) >> 9;
}

// Windows run on across blocks: with blocks of 200, the first closes at the third block's 112th
// sample. Pairs keep the high byte, so 32767 becomes 127. One failed pair makes the result false,
// but later pairs are still added.
bool RecordingPath::AddToWaveform(RecordingClip& recording, const int16_t* samples, int32_t count) {
  CHECK_HELD(doc_.recordLock);
  bool ok = true;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t s = samples[i];
    windowMaximum_ = std::max(windowMaximum_, s);
    windowMinimum_ = std::min(windowMinimum_, s);
    if (++windowSamples_ < nextWindowEnd_) continue;

    // Also covers what the effects added, and input that skipped ApplyInputLevel because
    // monitoring is off.
    if (windowMaximum_ > inputPeak_.load(std::memory_order_relaxed))
      inputPeak_.store(windowMaximum_, std::memory_order_relaxed);
    // The file gets its pairs even when the preview cache had no room for the clip's columns.
    ok = recording.AddPair(
             {static_cast<int8_t>(windowMinimum_ >> 8), static_cast<int8_t>(windowMaximum_ >> 8)}) &&
         ok;
    if (recording.entry) AddWindowToColumn(*recording.entry);
    windowMaximum_ = -32768;
    windowMinimum_ = 32768;
    nextWindowEnd_ += 512;
  }
  return ok;
}

// Must run before the window's extremes are reset.
void RecordingPath::AddWindowToColumn(ThumbnailEntry& entry) {
  columnMaximum_ = std::max(columnMaximum_, windowMaximum_);
  columnMinimum_ = std::min(columnMinimum_, windowMinimum_);
  if (++columnWindows_ < nextColumnEnd_) return;
  entry.AppendColumn(static_cast<int8_t>(columnMaximum_ >> 8), static_cast<int8_t>(columnMinimum_ >> 8));
  ++columnIndex_;
  // The closing window also opens the next column, so neighbouring columns overlap and the drawn
  // waveform has no gaps between them.
  columnMaximum_ = windowMaximum_;
  columnMinimum_ = windowMinimum_;
  nextColumnEnd_ = ColumnEndInWindows(columnIndex_);
}
