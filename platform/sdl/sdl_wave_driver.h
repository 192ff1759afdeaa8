#pragma once
#include <memory>
#include <string>

#include "platform/wave_driver.h"

struct SdlAudioLibrary;

// Real output and input devices through SDL audio, whose library is loaded by the first Create. Device 0 is
// the system's default; the named devices follow. SDL's callback takes the queued buffers in order and
// returns each one when it has been played or filled; the position is what the callback has consumed.
class SdlWaveDriver final : public WaveDriver {
 public:
  // Null (with the reason in `error`) when SDL audio does not start or the default output does not open.
  static std::unique_ptr<WaveDriver> Create(std::string& error);
  ~SdlWaveDriver() override;

  int OutputDeviceCount() override { return DeviceCount(false); }
  int InputDeviceCount() override { return DeviceCount(true); }
  std::unique_ptr<WaveStream> OpenOutput(int id, const WaveFormat& format, uint32_t bufferBytes,
                                         uint32_t bufferCount) override;
  std::unique_ptr<WaveStream> OpenInput(int id, const WaveFormat& format, uint32_t bufferBytes,
                                        uint32_t bufferCount) override;

 private:
  explicit SdlWaveDriver(const SdlAudioLibrary& sdl) : sdl_(sdl) {}
  int DeviceCount(bool capture);

  const SdlAudioLibrary& sdl_;
};
