/*
 * Routes the output back to the input through a ring of mono samples. In each block period the
 * clock thread first writes what was played, then reads what is captured, each at its own index.
 * Both steps run under the driver lock, so the ring needs no lock of its own.
 */
#include "platform/loopback_wave_driver.h"

#include <cstring>

namespace {
// The longest block the delay line makes room for, on top of the delay.
constexpr size_t kMaxBlockFrames = 65536;
}  // namespace

// The write index starts delayFrames ahead, so with 480 the first 480 captured frames are the
// line's initial zeros.
LoopbackWaveDriver::LoopbackWaveDriver(uint32_t delayFrames, double speed)
    : NullWaveDriver(speed), line_(delayFrames + kMaxBlockFrames), writeAt_(delayFrames) {}

bool LoopbackWaveDriver::Accepts(const WaveFormat& format, uint32_t framesPerBuffer) const {
  return format.bitsPerSample == 16 && framesPerBuffer <= kMaxBlockFrames;
}

void LoopbackWaveDriver::Played(const uint8_t* data, uint32_t frames, const WaveFormat& format) {
  for (uint32_t f = 0; f < frames; ++f) {
    int32_t sum = 0;
    if (data) {
      for (uint16_t c = 0; c < format.channels; ++c) {
        int16_t sample;
        std::memcpy(&sample, data + (static_cast<size_t>(f) * format.channels + c) * 2, 2);
        sum += sample;
      }
    }
    line_[writeAt_] = static_cast<int16_t>(sum / format.channels);
    writeAt_ = (writeAt_ + 1) % line_.size();
  }
}

void LoopbackWaveDriver::Capture(uint8_t* data, uint32_t frames, const WaveFormat& format) {
  for (uint32_t f = 0; f < frames; ++f) {
    const int16_t sample = line_[readAt_];
    line_[readAt_] = 0;
    readAt_ = (readAt_ + 1) % line_.size();
    // The read index has moved already, so a missing buffer loses its samples but keeps the delay.
    if (!data) continue;
    for (uint16_t c = 0; c < format.channels; ++c) {
      std::memcpy(data + (static_cast<size_t>(f) * format.channels + c) * 2, &sample, 2);
    }
  }
}
