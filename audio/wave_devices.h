#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "foundation/preference_sections.h"
#include "platform/thread_priority.h"
#include "platform/wave_driver.h"

// The device threads' priority, and that of the threads that mix with them.
inline constexpr int32_t kDevicePriority = 1;

// The render callback (fills an output buffer; 0 means "not filled", and the buffer then goes out as
// silence) or the capture callback (consumes an input buffer; the result is ignored).
using WaveCallback = std::function<int(uint8_t* samples, uint32_t bytes)>;

// One direction of wave audio: a ring of equal buffers circulating between the driver and a device thread
// that hands each returned buffer to the callback and queues it straight back. The owner (main thread,
// power watcher or calibration, one at a time) configures, opens and stops it.
class WaveDevice {
 public:
  WaveDevice(const WaveDevice&) = delete;
  WaveDevice& operator=(const WaveDevice&) = delete;
  ~WaveDevice() { Stop(); }

  // Fills the settings and the format: false, changing nothing, for a priority of 8 or more, a buffer
  // under 80 bytes, channels other than 1 or 2, bits other than 8 or 16, or an unsupported sample rate.
  // A running device accepts valid values but keeps its settings until it is stopped.
  bool Configure(WaveCallback callback, int32_t priority, uint16_t bufferCount, uint32_t bufferSize,
                 int32_t channels, int32_t sampleRate, int32_t bits);
  // Starts the thread and the device with every buffer queued; false (leaving the device stopped) when
  // it is unconfigured, already open, or no device accepts the format.
  bool Open();
  // Ends the thread and closes the device: true when there was a thread.
  bool Stop();

  bool Configured() const { return configured_; }
  bool HasThread() const { return thread_.joinable(); }
  std::thread::id ThreadId() const { return thread_.get_id(); }
  // CPU time the device thread has used, in seconds (0 without a thread).
  double ThreadCpuSeconds() { return ::ThreadCpuSeconds(thread_); }
  bool HasDevice() const { return stream_ != nullptr; }
  // True from Open until a stop is asked for; safe from any thread.
  bool Running() const { return running_.load(std::memory_order_acquire); }
  int32_t Priority() const { return priority_; }
  uint16_t BufferCount() const { return bufferCount_; }
  uint32_t BufferSize() const { return bufferSize_; }
  uint32_t RingBytes() const { return ringBytes_; }
  const WaveFormat& Format() const { return format_; }
  // The block time of one buffer, rounded up to whole milliseconds.
  int32_t BufferMilliseconds() const;
  // Starts (input) or restarts (output) an open device.
  void StartDevice();

 protected:
  WaveDevice(WaveDriver& driver, bool output) : driver_(driver), output_(output) {}
  WaveStream* Stream() const { return stream_.get(); }
  const uint8_t* LastBuffer() const { return current_.load(std::memory_order_acquire); }

 private:
  bool OpenDevice();
  void Release();
  void Run();

  WaveDriver& driver_;
  const bool output_;
  bool configured_ = false;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  int32_t priority_ = kThreadPriorityNormal;
  uint16_t bufferCount_ = 0;
  uint32_t bufferSize_ = 0;
  uint32_t ringBytes_ = 0;
  std::unique_ptr<uint8_t[]> memory_;
  std::unique_ptr<WaveStream> stream_;
  std::unique_ptr<WaveHeader[]> headers_;
  WaveFormat format_;
  WaveCallback callback_;
  std::atomic<const uint8_t*> current_{nullptr};
};

class WaveOutDevice final : public WaveDevice {
 public:
  explicit WaveOutDevice(WaveDriver& driver) : WaveDevice(driver, true) {}
  // The device's position in samples; 0 when it is not open.
  uint64_t PlayedSamples() const;
  // The buffer last handed to the render callback.
  const uint8_t* CurrentBuffer() const { return LastBuffer(); }
};

class WaveInDevice final : public WaveDevice {
 public:
  explicit WaveInDevice(WaveDriver& driver) : WaveDevice(driver, false) {}
};

// Output stereo and input mono, 16-bit 44 100 Hz, both rings of `buffers.count` buffers of the same
// duration. Opens input then output and starts them together: false when a configuration is refused.
bool StartAudioDevices(WaveOutDevice& out, WaveInDevice& in, const BufferSettings& buffers,
                       WaveCallback render, WaveCallback capture);
// Output first, so nothing more is rendered while the input winds down.
void StopAudioDevices(WaveOutDevice& out, WaveInDevice& in);
