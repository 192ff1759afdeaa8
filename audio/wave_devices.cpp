/*
 * Drives sound output and input, each through a ring of buffers that circulates between the
 * driver's stream and a thread of the device's own. The thread takes a finished buffer, hands it
 * to the callback to be filled or read, and queues it again. The calls go in the order Configure,
 * Open, StartDevice, Stop: Open starts the thread and queues the buffers, but the stream is
 * started separately so that both directions can begin together. Stop joins the thread before
 * Release frees the memory that the thread and the stream use.
 */
#include "audio/wave_devices.h"

#include <cstring>
#include <new>
#include <system_error>

#include "foundation/thread_checks.h"
#include "platform/thread_priority.h"

namespace {
constexpr int32_t kSampleRate = 44100;
constexpr uint32_t kMinBufferSize = 80;
constexpr int32_t kRates[] = {8000, 11025, 22050, 32000, 44100, 48000, 96000};

bool KnownRate(int32_t rate) {
  for (int32_t known : kRates) {
    if (rate == known) return true;
  }
  return false;
}
}  // namespace

// The arguments are checked before the running test, so bad settings fail even while the device
// runs. Good ones then return true without being applied.
bool WaveDevice::Configure(WaveCallback callback, int32_t priority, uint16_t bufferCount, uint32_t bufferSize,
                           int32_t channels, int32_t sampleRate, int32_t bits) {
  if (priority < 0 || priority >= 8 || bufferSize < kMinBufferSize) return false;
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || !KnownRate(sampleRate)) return false;
  // A running thread reads these fields; the settings hold until the device is stopped.
  if (thread_.joinable()) return true;
  callback_ = std::move(callback);
  priority_ = priority;
  bufferCount_ = bufferCount;
  bufferSize_ = bufferSize;
  ringBytes_ = bufferCount * bufferSize;
  format_ = WaveFormat::Pcm(static_cast<uint16_t>(channels), static_cast<uint32_t>(sampleRate),
                            static_cast<uint16_t>(bits));
  configured_ = true;
  return true;
}

int32_t WaveDevice::BufferMilliseconds() const {
  if (format_.averageBytesPerSecond == 0) return 0;
  // Rounded up, in 64 bits: 4096 bytes at 176400 bytes per second last 23.2 ms and give 24.
  return static_cast<int32_t>((uint64_t{bufferSize_} * 1000 + format_.averageBytesPerSecond - 1) /
                              format_.averageBytesPerSecond);
}

bool WaveDevice::Open() {
  if (thread_.joinable() || !configured_ || stream_) return false;
  if (!OpenDevice()) {
    Release();
    return false;
  }
  // Output stays paused until the joint start, so the ring starts out as silence in step with the input.
  if (output_) stream_->Stop();
  // Must be cleared before the thread exists, or a flag left by an earlier Stop would end Run at
  // once.
  stop_.store(false);
  running_.store(true, std::memory_order_release);
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    running_.store(false);
    Release();
    return false;
  }
  SetThreadPriority(thread_, priority_);
  // The thread only sees buffers once the driver returns them, and nothing is returned before the start.
  for (uint16_t i = 0; i < bufferCount_; ++i) {
    headers_[i].data = memory_.get() + size_t{i} * bufferSize_;
    headers_[i].length = bufferSize_;
    if (!output_) headers_[i].user = i;
    stream_->Queue(&headers_[i]);
  }
  return true;
}

bool WaveDevice::OpenDevice() {
  // The input ring carries one spare buffer's worth of memory past its end.
  const size_t bytes = size_t{ringBytes_} + (output_ ? 0 : bufferSize_);
  // The nothrow form turns a failed allocation into a false return, and the trailing parentheses
  // zero the memory.
  memory_.reset(new (std::nothrow) uint8_t[bytes]());
  headers_.reset(new (std::nothrow) WaveHeader[bufferCount_ ? bufferCount_ : 1]());
  if (!memory_ || !headers_) return false;
  const int devices = output_ ? driver_.OutputDeviceCount() : driver_.InputDeviceCount();
  // The first device that accepts the format is kept; the stream_ test ends the search.
  for (int id = 0; id < devices && !stream_; ++id) {
    stream_ = output_ ? driver_.OpenOutput(id, format_, bufferSize_, bufferCount_)
                      : driver_.OpenInput(id, format_, bufferSize_, bufferCount_);
  }
  return stream_ != nullptr;
}

// The stream goes first, because its queued headers point into the memory freed after it. No
// device thread may be running here.
void WaveDevice::Release() {
  if (stream_) {
    stream_->Reset();
    stream_.reset();
  }
  memory_.reset();
  headers_.reset();
  current_.store(nullptr);
}

void WaveDevice::StartDevice() {
  if (stream_) stream_->Start();
}

// Must not be called from the callback: that runs on the very thread being joined. Output is
// halted before the join, input only after it.
bool WaveDevice::Stop() {
  if (!thread_.joinable()) return false;
  if (output_ && stream_) stream_->Stop();
  SetThreadPriority(thread_, kThreadPriorityNormal);
  running_.store(false, std::memory_order_release);
  // Set before the interrupt, so the woken thread finds the flag when it goes round its loop.
  stop_.store(true, std::memory_order_release);
  // The thread checks the flag between buffers and is woken when idle, so it always ends; it is never
  // killed.
  if (stream_) stream_->Interrupt();
  thread_.join();
  if (!output_ && stream_) stream_->Stop();
  Release();
  return true;
}

void WaveDevice::Run() {
  const AudioThreadMark mark;
  while (!stop_.load(std::memory_order_acquire)) {
    // Read before TakeDone, so that a buffer finishing between an empty take and the wait is not
    // mistaken for one already seen.
    const uint32_t signals = stream_->DoneSignals();
    WaveHeader* header = stream_->TakeDone();
    if (!header) {
      stream_->WaitForDone(signals);
      continue;
    }
    if (output_) {
      current_.store(header->data, std::memory_order_release);
      // A callback that returns false has its buffer silenced; otherwise the sound from the
      // buffer's last trip would play again.
      if (callback_ && !callback_(header->data, header->length)) std::memset(header->data, 0, header->length);
    } else if (callback_) {
      // Passes the bytes actually recorded, which may be fewer than the buffer holds; the
      // callback's result is ignored.
      callback_(header->data, header->bytesRecorded);
    }
    stream_->Queue(header);
  }
}

uint64_t WaveOutDevice::PlayedSamples() const {
  return Stream() ? Stream()->PositionSamples() : 0;
}

// False means only that the settings were refused; a device that fails to open does not change the
// result.
bool StartAudioDevices(WaveOutDevice& out, WaveInDevice& in, const BufferSettings& buffers,
                       WaveCallback render, WaveCallback capture) {
  const auto count = static_cast<uint16_t>(buffers.count);
  const auto size = static_cast<uint32_t>(buffers.size);
  if (!out.Configure(std::move(render), kDevicePriority, count, size, 2, kSampleRate, 16)) return false;
  // Mono frames take half the bytes of stereo ones, so half the size holds the same time: 4096
  // bytes out and 2048 in are both 1024 frames. The half must still reach kMinBufferSize, so a
  // size below 160 is refused here.
  if (!in.Configure(std::move(capture), kDevicePriority, count, size / 2, 1, kSampleRate, 16)) return false;
  std::this_thread::yield();
  // Either may fail; the program then runs without that direction.
  in.Open();
  out.Open();
  // Both devices are opened before either starts, which keeps the slow work out of the gap between
  // the two starts. A device that did not open has no stream, and its start does nothing.
  in.StartDevice();
  out.StartDevice();
  return true;
}

// A device that never opened has no thread, so its Stop just returns false.
void StopAudioDevices(WaveOutDevice& out, WaveInDevice& in) {
  out.Stop();
  in.Stop();
}
