#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/wave_driver.h"

class PacedStream;

// One output and one input device with no hardware: a clock thread takes one buffer from each running
// device per block period, at the real-time rate times `speed`. Output is discarded and input is silence;
// subclasses route the samples elsewhere.
class NullWaveDriver : public WaveDriver {
 public:
  explicit NullWaveDriver(double speed = 1.0) : speed_(speed) {}
  ~NullWaveDriver() override;

  int OutputDeviceCount() override { return 1; }
  int InputDeviceCount() override { return 1; }
  std::unique_ptr<WaveStream> OpenOutput(int id, const WaveFormat& format, uint32_t bufferBytes,
                                         uint32_t bufferCount) override;
  std::unique_ptr<WaveStream> OpenInput(int id, const WaveFormat& format, uint32_t bufferBytes,
                                        uint32_t bufferCount) override;

 protected:
  virtual bool Accepts(const WaveFormat&, uint32_t /*framesPerBuffer*/) const { return true; }
  // Called under the driver lock once per block period with the output's frames, null for silence.
  virtual void Played(const uint8_t*, uint32_t /*frames*/, const WaveFormat&) {}
  // Called right after Played with the input buffer to fill, or null when no input buffer is waiting.
  virtual void Capture(uint8_t* data, uint32_t frames, const WaveFormat& format);

 private:
  friend class PacedStream;
  std::unique_ptr<WaveStream> Open(PacedStream*& slot, int id, const WaveFormat& format, uint32_t bufferBytes,
                                   uint32_t bufferCount);
  void Detach(PacedStream* stream);
  void Reset(PacedStream& stream);
  void Run();
  void Tick();
  std::chrono::nanoseconds Period() const;

  const double speed_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread clock_;
  bool quit_ = false;
  PacedStream* output_ = nullptr;
  PacedStream* input_ = nullptr;
};
