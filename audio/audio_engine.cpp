#include "audio/audio_engine.h"

#include <cstring>

#include "audio/latency.h"

void TransportReactions::EndReached(AudioEngine& engine) {
  engine.Stop();
}

void TransportReactions::LoopEndReached(AudioEngine& engine) {
  engine.LoopJump();
}

AudioEngine::AudioEngine(Document& doc, WaveDriver& driver) : doc_(doc), out_(driver), in_(driver) {
  metronome_.Init(nullptr, SongPosition::kSampleRate);
  doc_.song.SetDeviceCounter([this] { return static_cast<uint32_t>(out_.PlayedSamples()); });
}

AudioEngine::~AudioEngine() {
  StopDevices();
  doc_.song.SetDeviceCounter({});
}

bool AudioEngine::StartDevices(const BufferSettings& buffers, int32_t readCacheSize, WaveCallback capture) {
  {
    std::lock_guard lock(doc_.mixingLock);
    mixer_.Prepare(readCacheSize, buffers.size / 4);
    mixer_.SetPoolFolder(doc_.pool.Folder());
  }
  framesPerBuffer_ = buffers.size / 4;
  mixer_.Meters().SetDelay(latencyMilliseconds_, framesPerBuffer_);
  capture_ = std::move(capture);
  return StartAudioDevices(
      out_, in_, buffers, [this](uint8_t* block, uint32_t bytes) { return Render(block, bytes); },
      [this](uint8_t* block, uint32_t bytes) {
        if (capture_) capture_(block, bytes);
        lockStep_.CaptureBlockDone();
        return 1;
      });
}

void AudioEngine::StopDevices() {
  StopAudioDevices(out_, in_);
}

void AudioEngine::ApplySettings(int32_t latencyMilliseconds, bool syncThreads, bool muteDuringRecord) {
  latencyMilliseconds_ = latencyMilliseconds;
  mixer_.Meters().SetDelay(latencyMilliseconds, framesPerBuffer_);
  lockStep_.SetEnabled(syncThreads);
  mixer_.muteDuringRecord = muteDuringRecord ? 1 : 0;
}

void AudioEngine::FinishRecording() {
  if (!doc_.pool.Recording()) return;
  std::lock_guard lock(doc_.recordLock);
  mixer_.recording = 0;
  doc_.pool.FinishRecordingClip();
}

void AudioEngine::Play(int32_t tick) {
  SongPosition& song = doc_.song;
  if (GetState() == kPlaying && song.Playing()) return;
  metronome_.Apply(doc_.metronome);
  {
    std::lock_guard lock(doc_.mixingLock);
    song.SetWind(SongPosition::kWindNone);
    if (song.Playing()) song.Stop();
    song.SetLoopEnabled(true);
    mixer_.CloseStreams();
    mixer_.SetPoolFolder(doc_.pool.Folder());
    doc_.arrangement.StartScanAt(tick);
    song.Start(tick);
    Restarted();
    state_ = kPlaying;
  }
  FinishRecording();
}

void AudioEngine::Stop() {
  {
    std::lock_guard lock(doc_.mixingLock);
    doc_.song.SetWind(SongPosition::kWindNone);
    mixer_.CloseStreams();
    doc_.song.Stop();
    state_ = kStopped;
  }
  FinishRecording();
}

void AudioEngine::Locate(int32_t tick, bool keepLoopFlag) {
  {
    std::lock_guard lock(doc_.mixingLock);
    doc_.song.SetWind(SongPosition::kWindNone);
    mixer_.CloseStreams();
    doc_.arrangement.StartScanAt(tick);
    doc_.song.Locate(tick, keepLoopFlag);
    Restarted();
  }
  FinishRecording();
}

void AudioEngine::LoopJump() {
  Locate(doc_.song.LoopStart(), true);
}

void AudioEngine::Restarted() {
  samplePosition_ = doc_.song.StartSamples();
  generation_.fetch_add(1, std::memory_order_relaxed);
}

void AudioEngine::ServiceTransport() {
  const uint32_t events = events_.exchange(0);
  if (events & kEventEnd) reactions_->EndReached(*this);
  if (events & kEventLoop) reactions_->LoopEndReached(*this);
  if (events & kEventPage) reactions_->ViewPaged();
}

int AudioEngine::Render(uint8_t* bytes, uint32_t count) {
  auto* block = reinterpret_cast<int16_t*>(bytes);
  const auto frames = static_cast<int32_t>(count / 4);
  if (!ProcessingEnabled()) {
    memset(bytes, 0, count);
    lockStep_.RenderBlockDone();
    audioTick_.fetch_add(static_cast<int32_t>(count / 2), std::memory_order_relaxed);
    return 1;
  }
  memset(bytes + 4 * static_cast<size_t>(frames), 0, count % 4);
  SongPosition& song = doc_.song;
  {
    std::lock_guard lock(doc_.mixingLock);
    if (const uint32_t generation = generation_.load(std::memory_order_relaxed);
        generation != seenGeneration_) {
      seenGeneration_ = generation;
      lastBeat_ = -1;
    }
    song.UpdateWhilePlaying();
    const int64_t position = samplePosition_.load(std::memory_order_relaxed);
    if (song.Playing()) {
      mixer_.MixArrangement(position - song.CountInSamples(), block, frames);
    } else {
      mixer_.MixBlock(block, 2 * frames);
    }
    MixMetronome(block, frames, position);
    Report(song.Tick());
    samplePosition_.store(position + frames, std::memory_order_relaxed);
  }
  lockStep_.RenderBlockDone();
  audioTick_.fetch_add(frames, std::memory_order_relaxed);
  return 1;
}

void AudioEngine::MixMetronome(int16_t* block, int32_t frames, int64_t position) {
  const SongPosition& song = doc_.song;
  const int64_t countIn = song.CountInSamples();
  const bool countingIn = countIn > 0 && position - countIn < song.StartSamples();
  const bool clicking =
      song.Playing() && (metronome_.MetronomeEnabled() || (countingIn && metronome_.CountInBars() != 0));
  const double perBeat = song.SamplesPerBeat();
  const auto beat = static_cast<int64_t>(static_cast<double>(position + frames) / perBeat);
  if (!clicking || beat == lastBeat_) {
    // A click that began before a stop still fades out.
    metronome_.Mix(block, 2 * frames, true);
    return;
  }
  const int64_t at = static_cast<int64_t>(static_cast<double>(beat) * perBeat) - position;
  if (at < 0 || at >= frames) return;
  lastBeat_ = beat;
  metronome_.Trigger(beat % song.BeatsPerBar() == 0);
  metronome_.Mix(block + 2 * at, 2 * static_cast<int32_t>(frames - at), true);
}

void AudioEngine::Report(SongPosition::TickResult result) {
  uint32_t event = 0;
  if (result == SongPosition::kTickViewScrolled) event = kEventPage;
  if (result == SongPosition::kTickStoppedAtEnd) event = kEventEnd;
  // The loop end is reported every block until the jump; the owner hears of it once per jump.
  if (result == SongPosition::kTickLoopEnd && loopReportedIn_ != seenGeneration_) {
    loopReportedIn_ = seenGeneration_;
    event = kEventLoop;
  }
  if (event == 0) return;
  events_.fetch_or(event, std::memory_order_relaxed);
  reactions_->Wake();
}
