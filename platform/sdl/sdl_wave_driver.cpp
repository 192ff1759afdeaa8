/*
 * Plays and records sound by moving queued buffers through SDL's audio callback. Queue puts a
 * header on submitted_, Transfer copies to or from it on SDL's thread, and the finished header
 * goes to done_, where TakeDone collects it. Create starts SDL's audio subsystem and proves that
 * the default output opens before it hands out a driver.
 */
#include "platform/sdl/sdl_wave_driver.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/sdl_audio_library.h"

namespace {
// One open SDL device. The device thread queues buffers and takes returned ones; SDL's audio thread moves
// bytes between its stream and the buffer at the head of the queue.
class SdlStream final : public WaveStream {
 public:
  SdlStream(const SdlAudioLibrary& sdl, bool capture, const WaveFormat& format, uint32_t bufferCount)
      : sdl_(sdl), capture_(capture), format_(format), submitted_(bufferCount), done_(bufferCount) {}
  // Closing the device ends the callbacks before the queues they use are destroyed.
  ~SdlStream() override {
    if (device_) sdl_.CloseAudioDevice(device_);
  }

  bool Open(int id, uint32_t bufferBytes) {
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(format_.sampleRate);
    want.format = format_.bitsPerSample == 16 ? AUDIO_S16SYS : AUDIO_U8;
    want.channels = static_cast<Uint8>(format_.channels);
    // SDL counts sample frames here: 2048 bytes of 16-bit stereo, at 4 bytes a frame, ask for 512.
    // The cap keeps the value within 16 bits.
    want.samples = static_cast<Uint16>(std::min<uint32_t>(bufferBytes / format_.blockAlign, 32768));
    want.callback = &SdlStream::Callback;
    want.userdata = this;
    // Ids are one higher than SDL's indexes because 0 is the default device, which SDL opens for a
    // null name.
    const char* name = id == 0 ? nullptr : sdl_.GetAudioDeviceName(id - 1, capture_);
    if (id != 0 && !name) return false;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to the wanted format itself, so Transfer can count in
    // format_ units. The device opens paused and moves nothing until Start.
    device_ = sdl_.OpenAudioDevice(name, capture_, &want, &have, 0);
    silence_ = have.silence;
    return device_ != 0;
  }

  void Queue(WaveHeader* header) override { submitted_.Push(header); }
  WaveHeader* TakeDone() override { return done_.Pop(); }
  void Start() override { sdl_.PauseAudioDevice(device_, 0); }
  void Stop() override { sdl_.PauseAudioDevice(device_, 1); }
  void Reset() override {
    Stop();
    // The lock keeps the callback out while the state it uses is cleared. Headers still held are
    // dropped, not moved to done_, so TakeDone does not return them after a reset.
    sdl_.LockAudioDevice(device_);
    while (submitted_.Pop()) {
    }
    while (done_.Pop()) {
    }
    current_ = nullptr;
    offset_ = 0;
    position_.store(0);
    sdl_.UnlockAudioDevice(device_);
  }
  uint64_t PositionSamples() const override { return position_.load(std::memory_order_relaxed); }

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int length) {
    static_cast<SdlStream*>(self)->Transfer(stream, static_cast<uint32_t>(length));
  }

  // One callback may span several buffers. If 2048 bytes are wanted and the current buffer has
  // 1536 left, those are copied, the header is finished, and the next one supplies 512. A header
  // of length 0 is finished at once.
  void Transfer(uint8_t* stream, uint32_t length) {
    while (length > 0) {
      if (!current_) current_ = submitted_.Pop();
      if (!current_) {
        // Underrun: play silence, or drop what was captured.
        if (!capture_) std::memset(stream, silence_, length);
        return;
      }
      const uint32_t n = std::min(length, current_->length - offset_);
      if (capture_) {
        std::memcpy(current_->data + offset_, stream, n);
      } else {
        std::memcpy(stream, current_->data + offset_, n);
        // The count is in sample frames, and the silence of an underrun is not part of it.
        position_.fetch_add(n / format_.blockAlign, std::memory_order_relaxed);
      }
      stream += n;
      length -= n;
      offset_ += n;
      if (offset_ == current_->length) {
        // The length is stored before the push because another thread may take the header from
        // then on. The signal comes after the push so that a woken thread finds it.
        current_->bytesRecorded = capture_ ? current_->length : 0;
        done_.Push(current_);
        SignalDone();
        current_ = nullptr;
        offset_ = 0;
      }
    }
  }

  const SdlAudioLibrary& sdl_;
  const bool capture_;
  const WaveFormat format_;
  SDL_AudioDeviceID device_ = 0;
  uint8_t silence_ = 0;
  WaveHeaderQueue submitted_;
  WaveHeaderQueue done_;
  // Touched only by SDL's audio thread, or under the device lock.
  WaveHeader* current_ = nullptr;
  uint32_t offset_ = 0;
  std::atomic<uint64_t> position_{0};
};

std::unique_ptr<WaveStream> OpenStream(const SdlAudioLibrary& sdl, bool capture, int id,
                                       const WaveFormat& format, uint32_t bufferBytes, uint32_t bufferCount) {
  // Open divides by blockAlign, and a buffer shorter than one frame would ask SDL for 0 samples.
  if (format.blockAlign == 0 || bufferBytes < format.blockAlign) return nullptr;
  auto stream = std::make_unique<SdlStream>(sdl, capture, format, bufferCount);
  if (!stream->Open(id, bufferBytes)) return nullptr;
  return stream;
}
}  // namespace

std::unique_ptr<WaveDriver> SdlWaveDriver::Create(std::string& error) {
  const SdlAudioLibrary* sdl = LoadSdlAudioLibrary(error);
  if (!sdl) return nullptr;
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = sdl->GetError();
    return nullptr;
  }
  // The driver exists before the trial, so a failed trial still gives the audio subsystem back
  // through the destructor. The trial stream itself is closed as soon as the condition has been
  // evaluated.
  std::unique_ptr<WaveDriver> driver(new SdlWaveDriver(*sdl));
  if (!driver->OpenOutput(0, WaveFormat::Pcm(2, 44100, 16), 2048, 1)) {
    error = sdl->GetError();
    return nullptr;
  }
  return driver;
}

SdlWaveDriver::~SdlWaveDriver() {
  sdl_.QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlWaveDriver::DeviceCount(bool capture) {
  // The default device comes first and may be there even when the named ones cannot be listed.
  return 1 + std::max(0, sdl_.GetNumAudioDevices(capture));
}

std::unique_ptr<WaveStream> SdlWaveDriver::OpenOutput(int id, const WaveFormat& format, uint32_t bufferBytes,
                                                      uint32_t bufferCount) {
  return OpenStream(sdl_, false, id, format, bufferBytes, bufferCount);
}

std::unique_ptr<WaveStream> SdlWaveDriver::OpenInput(int id, const WaveFormat& format, uint32_t bufferBytes,
                                                     uint32_t bufferCount) {
  return OpenStream(sdl_, true, id, format, bufferBytes, bufferCount);
}
