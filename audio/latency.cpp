/*
 * Keeps the current latency as one atomic number of sample frames and converts to and from
 * milliseconds at the edges, truncating both ways.
 */
#include "audio/latency.h"

#include <atomic>

namespace {
constexpr int64_t kRate = 44100;
std::atomic<int32_t> latencyFrames{kDefaultLatencyFrames};

int32_t FramesFor(int32_t milliseconds) {
  return static_cast<int32_t>(kRate * milliseconds / 1000);
}
}  // namespace

int32_t LatencyFrames() {
  return latencyFrames.load(std::memory_order_relaxed);
}

void SetLatencyFrames(int32_t frames) {
  latencyFrames.store(frames, std::memory_order_relaxed);
}

int32_t LatencyMilliseconds() {
  return static_cast<int32_t>(int64_t{LatencyFrames()} * 1000 / kRate);
}

void SetLatencyMilliseconds(int32_t milliseconds) {
  SetLatencyFrames(FramesFor(milliseconds));
}

int32_t BuffersForMilliseconds(int32_t milliseconds, int32_t bufferSize) {
  // A frame counts as 4 bytes: 4096 bytes hold 1024 frames, so 100 ms (4410 frames) spans 4
  // buffers.
  const int32_t framesPerBuffer = bufferSize / 4;
  return framesPerBuffer > 0 ? FramesFor(milliseconds) / framesPerBuffer : 0;
}
