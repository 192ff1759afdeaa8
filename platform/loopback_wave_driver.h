#pragma once
#include <vector>

#include "platform/null_wave_driver.h"

// The null driver with the input fed from the output: what was played `delayFrames` frames ago comes back
// as input (stereo is mixed down to mono). Used by tests and the latency calibration. 16-bit only, and
// the delay holds only while both rings have the same frames per buffer, as the devices' geometry ensures.
class LoopbackWaveDriver final : public NullWaveDriver {
 public:
  explicit LoopbackWaveDriver(uint32_t delayFrames, double speed = 1.0);

 protected:
  bool Accepts(const WaveFormat& format, uint32_t framesPerBuffer) const override;
  void Played(const uint8_t* data, uint32_t frames, const WaveFormat& format) override;
  void Capture(uint8_t* data, uint32_t frames, const WaveFormat& format) override;

 private:
  // The delay line: every block period writes and reads the same number of frames, so what is read
  // is always exactly `delayFrames` behind what was written.
  std::vector<int16_t> line_;
  size_t readAt_ = 0;
  size_t writeAt_;
};
