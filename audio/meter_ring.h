#pragma once
// The level meters' history: one frame of peaks per output block (the twelve tracks and the master), kept
// in a ring whose length follows the output latency, so the meters show the frame that is being heard
// rather than the one just mixed. The render thread writes; the interface reads whole words.
#include <array>
#include <atomic>
#include <cstdint>

class MeterRing {
 public:
  static constexpr int32_t kFrames = 100;
  static constexpr int32_t kValues = 13;  // tracks 0..11, then the master
  static constexpr int32_t kMasterValue = 12;
  using Frame = std::array<int32_t, kValues>;

  // Ring length = latency in whole device buffers + 1, at most kFrames.
  void SetDelay(int32_t latencyMilliseconds, int32_t framesPerBuffer);
  int32_t Length() const { return length_.load(std::memory_order_relaxed); }

  // Render thread: the current frame's peaks, then the step to the next frame.
  void Store(const Frame& peaks);
  void Advance();

  // The frame to show; values the render thread is writing at the same moment may be new or old.
  Frame Display() const;

 private:
  std::array<std::array<std::atomic<int32_t>, kValues>, kFrames> frames_{};
  std::atomic<int32_t> length_{1};
  std::atomic<int32_t> index_{0};
  std::atomic<int32_t> display_{0};
};
