#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// PCM stream format; the derived fields follow from channels, rate and bits.
struct WaveFormat {
  uint16_t formatTag = 1;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t averageBytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;

  static WaveFormat Pcm(uint16_t channels, uint32_t sampleRate, uint16_t bits);
};

// One buffer of a device ring as the driver sees it.
struct WaveHeader {
  uint8_t* data = nullptr;
  uint32_t length = 0;
  uint32_t bytesRecorded = 0;
  uintptr_t user = 0;
};

// Fixed-capacity queue of headers between exactly one producer and one consumer thread; never allocates
// after construction and never blocks, so the audio threads can use it.
class WaveHeaderQueue {
 public:
  explicit WaveHeaderQueue(uint32_t capacity) : slots_(capacity + 1) {}
  bool Push(WaveHeader* header);
  WaveHeader* Pop();

 private:
  std::vector<WaveHeader*> slots_;
  std::atomic<size_t> head_{0};
  std::atomic<size_t> tail_{0};
};

// An open output or input device. Buffers are queued in order; the device returns each one through
// TakeDone when it has played (output) or filled (input) it. Devices open stopped. Closing is destruction,
// which must follow Reset.
class WaveStream {
 public:
  virtual ~WaveStream() = default;
  // Called by one thread at a time: the opener while the device is stopped, later the device thread.
  virtual void Queue(WaveHeader* header) = 0;
  // The buffer-done notification: the next returned header, or null. Only the device thread calls it.
  virtual WaveHeader* TakeDone() = 0;
  // Output: restart / pause. Input: start / stop.
  virtual void Start() = 0;
  virtual void Stop() = 0;
  // Stops the device and forgets every queued buffer; the position returns to 0.
  virtual void Reset() = 0;
  // Frames played since the device was opened or reset.
  virtual uint64_t PositionSamples() const = 0;

  // The device thread sleeps between buffers: it reads the count of done signals, looks for a done
  // buffer, and waits for the count to move only when there was none, so no signal is ever missed.
  uint32_t DoneSignals() const { return doneSignals_.load(std::memory_order_acquire); }
  void WaitForDone(uint32_t seenSignals) const { doneSignals_.wait(seenSignals, std::memory_order_acquire); }
  // Wakes the waiting thread without a buffer, so that it sees a request to stop.
  void Interrupt() { SignalDone(); }

 protected:
  // Called by the driver after each buffer it hands to TakeDone.
  void SignalDone() {
    doneSignals_.fetch_add(1, std::memory_order_release);
    doneSignals_.notify_one();
  }

 private:
  std::atomic<uint32_t> doneSignals_{0};
};

// The platform's wave audio: numbered output and input devices.
class WaveDriver {
 public:
  virtual ~WaveDriver() = default;
  virtual int OutputDeviceCount() = 0;
  virtual int InputDeviceCount() = 0;
  // Null when the device is missing, busy or refuses the format. `bufferCount` bounds the queued buffers.
  virtual std::unique_ptr<WaveStream> OpenOutput(int id, const WaveFormat& format, uint32_t bufferBytes,
                                                 uint32_t bufferCount) = 0;
  virtual std::unique_ptr<WaveStream> OpenInput(int id, const WaveFormat& format, uint32_t bufferBytes,
                                                uint32_t bufferCount) = 0;
};
