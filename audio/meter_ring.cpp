/*
 * Delays the meters by storing peaks at one ring index and showing those at another. Each block
 * needs Store before Advance, which moves both indexes; a length set by SetDelay takes effect at
 * the next Advance.
 */
#include "audio/meter_ring.h"

#include <algorithm>

void MeterRing::SetDelay(int32_t latencyMilliseconds, int32_t framesPerBuffer) {
  const int64_t latencyFrames = int64_t{44100} * std::max(latencyMilliseconds, 0) / 1000;
  const int64_t buffers = framesPerBuffer > 0 ? latencyFrames / framesPerBuffer : 0;
  length_.store(static_cast<int32_t>(std::min<int64_t>(buffers + 1, kFrames)), std::memory_order_relaxed);
}

void MeterRing::Store(const Frame& peaks) {
  auto& frame = frames_[static_cast<size_t>(index_.load(std::memory_order_relaxed))];
  for (size_t i = 0; i < peaks.size(); ++i) frame[i].store(peaks[i], std::memory_order_relaxed);
}

void MeterRing::Advance() {
  const int32_t length = length_.load(std::memory_order_relaxed);
  int32_t index = index_.load(std::memory_order_relaxed) + 1;
  // The length may have shrunk under the index.
  if (index >= length) index = 0;
  index_.store(index, std::memory_order_relaxed);
  // With length 5 and index 3, slot 2 was stored last and slot (3 + 2) % 5 = 0 is shown, two
  // blocks older.
  display_.store((index + 2) % length, std::memory_order_relaxed);
}

MeterRing::Frame MeterRing::Display() const {
  const auto& frame = frames_[static_cast<size_t>(display_.load(std::memory_order_relaxed))];
  Frame values;
  for (size_t i = 0; i < values.size(); ++i) values[i] = frame[i].load(std::memory_order_relaxed);
  return values;
}
