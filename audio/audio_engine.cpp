#include "audio/audio_engine.h"

#include <algorithm>
#include <cstring>

#include "audio/latency.h"
#include "foundation/op_result.h"
#include "foundation/thread_checks.h"
#include "pool/clip_file.h"
#include "pool/pool_lock.h"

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

bool AudioEngine::StartDevices(const BufferSettings& buffers, const CacheSettings& caches) {
  CheckOwnerThread();
  if (out_.Running() || in_.Running()) return true;
  buffers_ = buffers;
  caches_ = caches;
  {
    std::lock_guard lock(doc_.mixingLock);
    mixer_.Prepare(caches.readCacheSize, buffers.FramesPerBuffer());
    mixer_.SetPoolFolder(doc_.pool.Folder());
  }
  mixer_.StartWorker(kDevicePriority);
  renderedFrames_ = 0;
  mixer_.Meters().SetDelay(doc_.song.LatencyMs(), buffers.FramesPerBuffer());
  return StartAudioDevices(
      out_, in_, buffers, [this](uint8_t* block, uint32_t bytes) { return Render(block, bytes); },
      [this](uint8_t* block, uint32_t bytes) { return Capture(block, bytes); });
}

int AudioEngine::Capture(uint8_t* block, uint32_t bytes) {
  recorder_.Capture(reinterpret_cast<int16_t*>(block), static_cast<int32_t>(bytes / 2), ProcessingEnabled(),
                    GetState() == kPaused);
  inputBlocks_.Add(1);
  lockStep_.CaptureBlockDone();
  return 1;
}

void AudioEngine::StopDevices() {
  CheckOwnerThread();
  StopAudioDevices(out_, in_);
}

void AudioEngine::Suspend() {
  Stop();
  StopDevices();
}

bool AudioEngine::Resume() {
  return StartDevices(buffers_, caches_);
}

void AudioEngine::ApplySettings(bool syncThreads, bool muteDuringRecord) {
  lockStep_.SetEnabled(syncThreads);
  mixer_.muteDuringRecord = muteDuringRecord ? 1 : 0;
}

void AudioEngine::SetLatency(int32_t frames) {
  SetLatencyFrames(frames);
  const int32_t milliseconds = LatencyMilliseconds();
  doc_.song.SetLatencyMs(milliseconds);
  mixer_.Meters().SetDelay(milliseconds, buffers_.FramesPerBuffer());
}

void AudioEngine::FinishRecording() {
  CheckOwnerThread();
  if (!doc_.pool.Recording()) return;
  // Another process may be waiting on the pool folder: never hold the mixing lock while waiting for it.
  const PoolFolderLock poolLock(doc_.pool.Folder());
  // The pool sets the part's length or removes a recording too short to keep, where the render thread
  // reads the parts.
  std::scoped_lock locks(doc_.mixingLock, doc_.recordLock);
  if (!doc_.pool.Recording()) return;
  mixer_.recording = 0;
  doc_.pool.FinishRecordingClip();
}

int AudioEngine::BeginRecording(int32_t clip, int32_t track, int32_t tick, int64_t skipSamples) {
  CheckOwnerThread();
  const PoolFolderLock poolLock(doc_.pool.Folder());
  std::scoped_lock locks(doc_.mixingLock, doc_.recordLock);
  return BeginRecordingLocked(clip, track, tick, skipSamples);
}

int AudioEngine::BeginRecordingLocked(int32_t clip, int32_t track, int32_t tick, int64_t skipSamples) {
  CHECK_HELD(doc_.mixingLock);
  CHECK_HELD(doc_.recordLock);
  const int result = doc_.pool.BeginRecordingClip(clip, track, tick, caches_.writeCacheSize);
  if (result != kOpSuccess) return result;
  recorder_.BeginClip(skipSamples);
  mixer_.recordingClip = clip;
  mixer_.recording = 1;
  return kOpSuccess;
}

int64_t AudioEngine::CueCalibrationClick() {
  CheckOwnerThread();
  // Like the start of a recording: with both devices in step and under both locks, so the click starts the
  // output's next block and the count is where the input stood then.
  WaitForSteadyDevices();
  std::scoped_lock locks(doc_.mixingLock, doc_.recordLock);
  metronome_.CueCalibrationClick();
  return RecordedSamplesLocked();
}

int64_t AudioEngine::RecordedSamples() {
  std::lock_guard lock(doc_.recordLock);
  return RecordedSamplesLocked();
}

int64_t AudioEngine::RecordedSamplesLocked() {
  CHECK_HELD(doc_.recordLock);
  const RecordingClip* recording = doc_.pool.Recording();
  if (!recording || !recording->samples) return 0;
  return std::max<int64_t>((ftello(recording->samples.get()) - kClipHeaderBytes) / 2, 0);
}

void AudioEngine::DeleteClip(int32_t clip) {
  CheckOwnerThread();
  const PoolFolderLock poolLock(doc_.pool.Folder());
  std::lock_guard lock(doc_.mixingLock);
  doc_.pool.DeleteClip(clip, true);
}

bool AudioEngine::StartPreview(int32_t clip) {
  CheckOwnerThread();
  std::lock_guard lock(doc_.mixingLock);
  return mixer_.StartPreview(clip, 0, INT32_MAX);
}

void AudioEngine::StopPreview() {
  CheckOwnerThread();
  std::lock_guard lock(doc_.mixingLock);
  mixer_.StopPreview();
}

namespace {
constexpr int32_t kTickWaitMs = 500;
}  // namespace

bool AudioEngine::WaitForAudioTick() {
  CHECK_NOT_HELD(doc_.mixingLock);
  return out_.Running() && audioTick_.WaitForChange(audioTick_.Load(), kTickWaitMs);
}

bool AudioEngine::WaitForInputBlock() {
  CHECK_NOT_HELD(doc_.recordLock);
  return in_.Running() && inputBlocks_.WaitForChange(inputBlocks_.Load(), kTickWaitMs);
}

void AudioEngine::WaitForSteadyDevices() {
  // A block the output thread renders while it is behind the device is heard sooner than one rendered in
  // step, and an input block waiting to be written belongs to the time before; either would move a
  // recording's start (or a calibration click) by whole blocks against the ring's steady delay.
  // The device returns the output buffer just before it hands over the input block, so right after an input
  // block the output thread is usually still rendering: it gets until the next input block to catch up.
  const auto outputInStep = [this] {
    return renderedFrames_.load(std::memory_order_relaxed) >= out_.PlayedSamples();
  };
  for (int32_t attempt = 0; attempt < 50; ++attempt) {
    WaitForInputBlock();
    if (!out_.Running()) return;
    const int32_t inputBlock = inputBlocks_.Load();
    audioTick_.WaitUntil([&] { return outputInStep() || inputBlocks_.Load() != inputBlock; },
                         out_.BufferMilliseconds());
    if (outputInStep() && inputBlocks_.Load() == inputBlock) return;
  }
}

int AudioEngine::StartRecording(int32_t track, int32_t countInBars) {
  CheckOwnerThread();
  SongPosition& song = doc_.song;
  if (GetState() != kRecording) {
    if (GetState() == kPaused) Pause();
    if (song.Playing()) Stop();
  }
  if (song.Playing()) return kOpSuccess;
  if (!doc_.pool.MissingFolder().empty()) return kOpPoolFolderMissing;
  metronome_.Apply(doc_.metronome);  // the count-in clicks
  // The number stays this recording's until its file exists, whatever other processes do in the folder.
  const PoolFolderLock poolLock(doc_.pool.Folder());
  const int32_t clip = doc_.pool.NextFreeNumber();
  if (clip == 0) return kOpPoolFull;
  const int32_t tick = doc_.arrangement.Snap(song.CurrentTick());
  {
    std::lock_guard lock(doc_.mixingLock);
    song.SetLoopEnabled(false);
    song.SetWind(SongPosition::kWindNone);
    song.SetCountInBars(countInBars);
  }
  WaitForAudioTick();
  // The input is dropped for the latency and the count-in, so the clip's first sample is the one captured
  // while the snapped tick was being heard.
  const auto skip = static_cast<int64_t>((song.LatencyTicks() + song.CountInTicks()) * song.SamplesPerTick());
  // The skip counts from the song's start: with both devices in step, and under both locks, so that no
  // block is mixed or written in between.
  WaitForSteadyDevices();
  std::scoped_lock locks(doc_.mixingLock, doc_.recordLock);
  if (const int result = BeginRecordingLocked(clip, track, tick, skip); result != kOpSuccess) return result;
  StartPlayingFrom(tick);
  state_ = kRecording;
  return kOpSuccess;
}

bool AudioEngine::Pause() {
  CheckOwnerThread();
  SongPosition& song = doc_.song;
  const State state = GetState();
  if (state == kPlaying || state == kRecording) {
    std::lock_guard lock(doc_.mixingLock);
    mixer_.CloseStreams();  // a recording's file stays open
    song.Stop();
    pausedFrom_ = state;
    state_ = kPaused;
    return true;
  }
  if (state != kPaused) return false;
  std::scoped_lock locks(doc_.mixingLock, doc_.recordLock);
  const RecordingClip* recording = doc_.pool.Recording();
  if (pausedFrom_ == kRecording && recording && recording->samples) {
    // The new input follows the old in the same clip, and the song plays on from where the clip ends.
    const int64_t recorded = std::max<int64_t>((ftello(recording->samples.get()) - kClipHeaderBytes) / 2, 0);
    const int32_t part = doc_.arrangement.FindPartOfClip(recording->clip);
    const int32_t start = part >= 0 ? doc_.arrangement.Part(part).start : song.CurrentTick();
    song.SetCountInBars(0);
    StartPlayingFrom(start + song.SamplesToTicks(recorded));
    recorder_.Resume(song.TicksToSamples(song.LatencyTicks()));
    state_ = kRecording;
  } else {
    StartPlayingFrom(song.CurrentTick());
    state_ = kPlaying;
  }
  return true;
}

AudioEngine::RecordingStop AudioEngine::CheckRecording(int64_t freeKilobytes) {
  CheckOwnerThread();
  if (recorder_.TakeWriteError()) {
    Stop();
    return RecordingStop::kWriteError;
  }
  // Below 3 MB: the kilobytes with their low ten bits cleared are 2048 or less.
  if (GetState() == kRecording && (freeKilobytes & ~int64_t{1023}) <= 2048) {
    Stop();
    return RecordingStop::kLowSpace;
  }
  return RecordingStop::kNone;
}

void AudioEngine::Play(int32_t tick) {
  CheckOwnerThread();
  SongPosition& song = doc_.song;
  if (GetState() == kPlaying && song.Playing()) return;
  metronome_.Apply(doc_.metronome);
  {
    std::lock_guard lock(doc_.mixingLock);
    song.SetWind(SongPosition::kWindNone);
    if (song.Playing()) song.Stop();
    song.SetLoopEnabled(true);
    StartPlayingFrom(tick);
    state_ = kPlaying;
  }
  FinishRecording();
}

void AudioEngine::Stop() {
  CheckOwnerThread();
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
  CheckOwnerThread();
  {
    std::lock_guard lock(doc_.mixingLock);
    doc_.song.SetWind(SongPosition::kWindNone);
    mixer_.CloseStreams();
    doc_.arrangement.StartScanAt(tick);
    doc_.song.Locate(tick, keepLoopFlag);
    Restarted();
  }
  FinishRecording();
  // Nothing records or winds any more: left in those states, the transport would claim a take that is not
  // being made, or a wind that has ended.
  const State state = GetState();
  if (state == kRecording) state_ = kPlaying;
  if (state == kFastForward || state == kRewind) state_ = kStopped;
  if (pausedFrom_ == kRecording) pausedFrom_ = kPlaying;
}

void AudioEngine::Wind(SongPosition::WindMode wind) {
  CheckOwnerThread();
  if (GetState() == kPaused) Pause();
  if (doc_.song.Playing() || GetState() != kStopped) Stop();
  std::lock_guard lock(doc_.mixingLock);
  doc_.song.SetWind(wind);
  state_ = wind == SongPosition::kWindRewind ? kRewind : kFastForward;
}

void AudioEngine::LoopJump() {
  Locate(doc_.song.LoopStart(), true);
}

void AudioEngine::StartPlayingFrom(int32_t tick) {
  CHECK_HELD(doc_.mixingLock);
  mixer_.CloseStreams();
  mixer_.SetPoolFolder(doc_.pool.Folder());
  doc_.arrangement.StartScanAt(tick);
  doc_.song.Start(tick);
  Restarted();
}

void AudioEngine::Restarted() {
  CHECK_HELD(doc_.mixingLock);
  samplePosition_ = doc_.song.StartSamples();
  generation_.fetch_add(1, std::memory_order_relaxed);
}

void AudioEngine::ServiceTransport() {
  CHECK_NOT_AUDIO_THREAD();
  const uint32_t events = events_.exchange(0);
  if (events & kEventEnd) reactions_->EndReached(*this);
  if (events & kEventLoop) reactions_->LoopEndReached(*this);
  if (events & kEventPage) reactions_->ViewPaged();
}

void AudioEngine::GrowRecordedPart() {
  CHECK_NOT_AUDIO_THREAD();
  const RecordingClip* recording = doc_.pool.Recording();
  const int64_t samples = recorder_.RecordedSampleCount();
  if (!recording || samples <= 0) return;
  const auto ticks = static_cast<uint32_t>(std::max(doc_.song.SamplesToTicks(samples), 0));
  std::lock_guard lock(doc_.mixingLock);
  if (const int32_t part = doc_.arrangement.FindPartOfClip(recording->clip); part >= 0)
    doc_.arrangement.SetRecordedLength(part, ticks);
}

int AudioEngine::Render(uint8_t* bytes, uint32_t count) {
  auto* block = reinterpret_cast<int16_t*>(bytes);
  const auto frames = static_cast<int32_t>(count / 4);
  if (!ProcessingEnabled()) {
    memset(bytes, 0, count);
    lockStep_.RenderBlockDone();
    renderedFrames_.fetch_add(count / 4, std::memory_order_relaxed);
    audioTick_.Add(static_cast<int32_t>(count / 2));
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
  if (const int32_t volume = OutputVolume(); volume != kFullOutputVolume) {
    for (int32_t i = 0; i < 2 * frames; ++i) block[i] = static_cast<int16_t>(block[i] * volume / kFullOutputVolume);
  }
  lockStep_.RenderBlockDone();
  renderedFrames_.fetch_add(frames, std::memory_order_relaxed);
  audioTick_.Add(frames);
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
  // One wake until the owner takes the events: the render thread raises it at most once per service.
  if (event != 0 && events_.fetch_or(event, std::memory_order_relaxed) == 0) reactions_->Wake();
}

void AudioEngine::CheckOwnerThread() const {
  CHECK_NOT_AUDIO_THREAD();
  CHECK_NOT_HELD(doc_.mixingLock);
  CHECK_NOT_HELD(doc_.recordLock);
}

const char* RecordingStopText(AudioEngine::RecordingStop stop) {
  switch (stop) {
    case AudioEngine::RecordingStop::kWriteError:
      return "Recording aborted due to write error!";
    case AudioEngine::RecordingStop::kLowSpace:
      return "Memory Too Low!";
    case AudioEngine::RecordingStop::kNone:
      break;
  }
  return "";
}
