/*
 * Imitates a pair of sound devices by moving buffers at a steady pace. Clients queue headers on a
 * stream; in each block period the clock thread pops one, hands its data to the Played or Capture
 * hook, and pushes it to the done queue with a signal. The clock starts with the first open stream
 * and is joined when the last one closes. The driver lock guards the stream slots and is held for
 * the whole tick, hooks included.
 */
#include "platform/null_wave_driver.h"

#include <cstring>

// A device of the paced drivers; the clock thread moves its buffers under the driver lock.
class PacedStream final : public WaveStream {
 public:
  PacedStream(NullWaveDriver& driver, const WaveFormat& format, uint32_t bufferBytes, uint32_t bufferCount)
      : driver_(driver),
        format_(format),
        frames_(bufferBytes / format.blockAlign),
        submitted_(bufferCount),
        done_(bufferCount) {}
  // The driver keeps only a raw pointer, so it must forget the stream before the queues go; Detach
  // waits for a running tick to finish.
  ~PacedStream() override { driver_.Detach(this); }

  void Queue(WaveHeader* header) override { submitted_.Push(header); }
  WaveHeader* TakeDone() override { return done_.Pop(); }
  void Start() override { running_.store(true); }
  void Stop() override { running_.store(false); }
  void Reset() override { driver_.Reset(*this); }
  uint64_t PositionSamples() const override { return position_.load(std::memory_order_relaxed); }

 private:
  friend class NullWaveDriver;
  NullWaveDriver& driver_;
  const WaveFormat format_;
  const uint32_t frames_;
  WaveHeaderQueue submitted_;
  WaveHeaderQueue done_;
  std::atomic<bool> running_{false};
  std::atomic<uint64_t> position_{0};
};

NullWaveDriver::~NullWaveDriver() {
  // Every stream detaches itself on close, which ends the clock; this only guards against a leak.
  std::unique_lock lock(mutex_);
  quit_ = true;
  wake_.notify_all();
  lock.unlock();
  if (clock_.joinable()) clock_.join();
}

std::unique_ptr<WaveStream> NullWaveDriver::OpenOutput(int id, const WaveFormat& format, uint32_t bufferBytes,
                                                       uint32_t bufferCount) {
  return Open(output_, id, format, bufferBytes, bufferCount);
}

std::unique_ptr<WaveStream> NullWaveDriver::OpenInput(int id, const WaveFormat& format, uint32_t bufferBytes,
                                                      uint32_t bufferCount) {
  return Open(input_, id, format, bufferBytes, bufferCount);
}

std::unique_ptr<WaveStream> NullWaveDriver::Open(PacedStream*& slot, int id, const WaveFormat& format,
                                                 uint32_t bufferBytes, uint32_t bufferCount) {
  if (id != 0 || format.blockAlign == 0 || format.sampleRate == 0 || bufferBytes < format.blockAlign) {
    return nullptr;
  }
  if (!Accepts(format, bufferBytes / format.blockAlign)) return nullptr;
  std::lock_guard lock(mutex_);
  // One stream per direction; a second open fails until the first is destroyed.
  if (slot) return nullptr;
  auto stream = std::make_unique<PacedStream>(*this, format, bufferBytes, bufferCount);
  slot = stream.get();
  if (!clock_.joinable()) {
    quit_ = false;
    clock_ = std::thread([this] { Run(); });
  }
  return stream;
}

void NullWaveDriver::Detach(PacedStream* stream) {
  std::unique_lock lock(mutex_);
  if (output_ == stream) output_ = nullptr;
  if (input_ == stream) input_ = nullptr;
  if (output_ || input_) return;
  quit_ = true;
  wake_.notify_all();
  // Run needs the mutex to see quit_ and return, so joining with it held would hang.
  lock.unlock();
  if (clock_.joinable()) clock_.join();
}

void NullWaveDriver::Reset(PacedStream& stream) {
  // Keeps Tick from moving a header between the queues while they are emptied; dropped headers are
  // not signalled as done.
  std::lock_guard lock(mutex_);
  stream.running_.store(false);
  while (stream.submitted_.Pop()) {
  }
  while (stream.done_.Pop()) {
  }
  stream.position_.store(0);
}

void NullWaveDriver::Capture(uint8_t* data, uint32_t frames, const WaveFormat& format) {
  if (data) std::memset(data, 0, static_cast<size_t>(frames) * format.blockAlign);
}

std::chrono::nanoseconds NullWaveDriver::Period() const {
  // The output sets the pace when both are open: 480 frames at 48000 Hz and speed 2 make 5 ms.
  const PacedStream* clocked = output_ ? output_ : input_;
  const double seconds = static_cast<double>(clocked->frames_) / clocked->format_.sampleRate / speed_;
  return std::chrono::nanoseconds(static_cast<int64_t>(seconds * 1e9));
}

void NullWaveDriver::Run() {
  std::unique_lock lock(mutex_);
  auto next = std::chrono::steady_clock::now();
  while (!quit_) {
    if (output_ || input_) {
      // Adds to the previous due time rather than to now, so a late wake shortens the next wait
      // and the rate does not drift.
      next += Period();
      Tick();
    }
    wake_.wait_until(lock, next, [this] { return quit_; });
  }
}

void NullWaveDriver::Tick() {
  if (output_) {
    WaveHeader* header = output_->running_.load() ? output_->submitted_.Pop() : nullptr;
    // A stopped output or an empty queue plays as silence: time goes on, but the position stands
    // still.
    Played(header ? header->data : nullptr, output_->frames_, output_->format_);
    if (header) {
      output_->position_.fetch_add(output_->frames_, std::memory_order_relaxed);
      output_->done_.Push(header);
      output_->SignalDone();
    }
  } else if (input_) {
    // With only the input open the hook still runs, so a subclass that counts frames stays in
    // step.
    Played(nullptr, input_->frames_, input_->format_);
  }
  if (input_) {
    WaveHeader* header = input_->running_.load() ? input_->submitted_.Pop() : nullptr;
    Capture(header ? header->data : nullptr, input_->frames_, input_->format_);
    if (header) {
      header->bytesRecorded = input_->frames_ * input_->format_.blockAlign;
      input_->position_.fetch_add(input_->frames_, std::memory_order_relaxed);
      input_->done_.Push(header);
      input_->SignalDone();
    }
  }
}
