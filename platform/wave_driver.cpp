/*
 * Derives PCM format fields and passes buffer headers between two threads through a lock-free
 * ring.
 */
#include "platform/wave_driver.h"

WaveFormat WaveFormat::Pcm(uint16_t channels, uint32_t sampleRate, uint16_t bits) {
  WaveFormat format;
  format.channels = channels;
  format.sampleRate = sampleRate;
  format.bitsPerSample = bits;
  // Stereo 16-bit gives 4 bytes per frame, and 176400 per second at 44100 Hz.
  format.blockAlign = static_cast<uint16_t>(bits * channels / 8);
  format.averageBytesPerSecond = format.blockAlign * sampleRate;
  return format;
}

bool WaveHeaderQueue::Push(WaveHeader* header) {
  const size_t tail = tail_.load(std::memory_order_relaxed);
  const size_t next = (tail + 1) % slots_.size();
  // One slot stays empty, so equal indices always mean empty, not full.
  if (next == head_.load(std::memory_order_acquire)) return false;
  slots_[tail] = header;
  // Publishes the slot only after it is written.
  tail_.store(next, std::memory_order_release);
  return true;
}

WaveHeader* WaveHeaderQueue::Pop() {
  const size_t head = head_.load(std::memory_order_relaxed);
  if (head == tail_.load(std::memory_order_acquire)) return nullptr;
  WaveHeader* header = slots_[head];
  head_.store((head + 1) % slots_.size(), std::memory_order_release);
  return header;
}
