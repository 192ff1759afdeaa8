#pragma once
// The audio engine: the output and input devices, the render callback that drives the playback mixer,
// the metronome and the song clock, and the transport operations that start, stop and move playback.
//
// Threads: the render callback runs on the output device thread and holds the document's mixing lock for
// the whole block; Play, Stop, Locate and LoopJump run on the owner's (main) thread and take the same lock,
// so a block never sees half a transport change and a stream is never closed under a read. The render
// thread never acts on the transport itself: the end of the song, the loop end and a paged view are
// reported to the owner, whose ServiceTransport does the work (see TransportReactions).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "audio/lock_step.h"
#include "audio/metronome.h"
#include "audio/playback_mixer.h"
#include "audio/recording_path.h"
#include "audio/wave_devices.h"
#include "foundation/preference_sections.h"
#include "platform/waitable_counter.h"
#include "project/document.h"

class AudioEngine;

// What the owner's thread does about the render thread's block events. The defaults stop at the end and
// jump back at the loop end; the transport and the track view add their buttons and scrolling.
class TransportReactions {
 public:
  virtual ~TransportReactions() = default;
  // Render thread: events are waiting for ServiceTransport, and none were before. Real-time safe: no lock,
  // no allocation, no window message.
  virtual void Wake() {}
  virtual void ViewPaged() {}
  virtual void EndReached(AudioEngine& engine);
  virtual void LoopEndReached(AudioEngine& engine);
};

class AudioEngine {
 public:
  enum State : int32_t {
    kStopped = 0,
    kPlaying = 1,
    kRecording = 2,
    kPaused = 3,
    kFastForward = 4,
    kRewind = 5
  };

  // The devices use `driver`; the metronome's click comes from the program's resources.
  AudioEngine(Document& doc, WaveDriver& driver);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  void SetReactions(TransportReactions* reactions) {
    reactions_ = reactions ? reactions : &defaultReactions_;
  }

  // Starts both devices with these buffers, the render callback and the recording path's capture
  // callback; streams read and write through buffers of the cache sizes. False when the geometry is refused.
  bool StartDevices(const BufferSettings& buffers, const CacheSettings& caches);
  // Output first; waits for both device threads. Must not be called with the mixing lock held.
  void StopDevices();
  // Before the machine sleeps: the transport stops, finishing a recording, and both devices close.
  void Suspend();
  // After it wakes: the devices start again as they last did; nothing while they run.
  bool Resume();
  WaveOutDevice& Output() { return out_; }
  WaveInDevice& Input() { return in_; }
  AudioLockStep& LockStep() { return lockStep_; }

  // Until processing is enabled both callbacks only keep time and hand back silence.
  void EnableProcessing(bool on) { processing_.store(on, std::memory_order_relaxed); }
  // The output's volume, 0..64 (64, the start, leaves the blocks as mixed): what the audio setup's "Master
  // Volume" sets, since the sound drivers offer no volume of their own. Live output only; renders to files
  // are not touched.
  static constexpr int32_t kFullOutputVolume = 64;
  void SetOutputVolume(int32_t volume) {
    outputVolume_.store(std::clamp(volume, 0, kFullOutputVolume), std::memory_order_relaxed);
  }
  int32_t OutputVolume() const { return outputVolume_.load(std::memory_order_relaxed); }
  bool ProcessingEnabled() const { return processing_.load(std::memory_order_relaxed); }
  // The thread options of the preferences: synchronised audio threads and muting while recording.
  void ApplySettings(bool syncThreads, bool muteDuringRecord);
  // A measured or chosen latency: the global frames, then the song's and the meters' milliseconds.
  void SetLatency(int32_t frames);

  // Transport, owner's thread.
  void Play(int32_t tick);
  void Stop();
  // Ends winding and finishes a recording in progress; a song that was recording plays on (or stays
  // paused) as playback.
  void Locate(int32_t tick, bool keepLoopFlag = false);
  void LoopJump();
  // Rewind or fast forward: a pause is resumed and the song stopped first; from then on every render
  // block moves the position by the wind step, until Play, Stop or an end.
  void Wind(SongPosition::WindMode wind);
  // Acts on the block events the render thread reported since the last call.
  void ServiceTransport();
  // Owner's thread: the part being recorded takes the length of what the input has written so far.
  void GrowRecordedPart();

  // Recording on `track` from the current tick snapped to the grid, after `countInBars` bars of count-in.
  // Returns kOpSuccess or an OpResult code: kOpPoolFolderMissing while the project's pool folder is missing,
  // kOpPoolFull without a free clip number, or the pool's code.
  int StartRecording(int32_t track, int32_t countInBars);
  // The pause toggle. False, changing nothing, unless the transport plays, records or is paused.
  bool Pause();
  // What the interface's tick stops a recording for; the transport is stopped already.
  enum class RecordingStop { kNone, kWriteError, kLowSpace };
  // The write-error flag, and the free space of the pool's volume as last measured (in KB).
  RecordingStop CheckRecording(int64_t freeKilobytes);

  // Waits until the render thread has finished a block since the call; false at once without a running
  // output device, and after 500 ms without a block.
  bool WaitForAudioTick();
  // The same for the input thread's next block.
  bool WaitForInputBlock();
  // Until just after an input block, with the output thread in step with its device (bounded).
  void WaitForSteadyDevices();
  // The pieces the latency calibration runs on its own clip: begin with `skipSamples` of input dropped,
  // the samples recorded so far, and removing the clip with its part and files.
  int BeginRecording(int32_t clip, int32_t track, int32_t tick, int64_t skipSamples);
  int64_t RecordedSamples();
  // Starts the calibration click in the output's next block; returns the samples recorded at that moment.
  int64_t CueCalibrationClick();
  void DeleteClip(int32_t clip);
  // A whole clip heard over the mix (replacing any preview), and its end; the dialogs that list clips
  // preview through these. StartPreview is false when the clip's file cannot be opened.
  bool StartPreview(int32_t clip);
  void StopPreview();
  State GetState() const { return static_cast<State>(state_.load(std::memory_order_relaxed)); }
  // Owner's thread: a recording runs, or is paused.
  bool Recording() const {
    const State state = GetState();
    return state == kRecording || (state == kPaused && pausedFrom_ == kRecording);
  }

  // The render callback: fills every byte of `bytes` and returns 1.
  int Render(uint8_t* block, uint32_t bytes);

  Document& Doc() { return doc_; }
  PlaybackMixer& Mixer() { return mixer_; }
  RecordingPath& Recorder() { return recorder_; }
  Metronome& Click() { return metronome_; }
  int32_t AudioTick() const { return audioTick_.Load(); }
  int64_t MixerSamplePosition() const { return samplePosition_.load(std::memory_order_relaxed); }

 private:
  enum Event : uint32_t { kEventPage = 1, kEventEnd = 2, kEventLoop = 4 };

  // The transport and device operations run on the owner's thread, never holding either lock themselves
  // (they take them, or wait for the threads that do).
  void CheckOwnerThread() const;
  // After the streams are closed: a recording in progress is finished.
  void FinishRecording();
  // Mixing lock held: the song plays from `tick` with the part cursor there.
  void StartPlayingFrom(int32_t tick);
  // Lock held: the mixer's position follows the song's new start and the beat count starts over.
  void Restarted();
  int Capture(uint8_t* block, uint32_t bytes);
  // Both locks held.
  int BeginRecordingLocked(int32_t clip, int32_t track, int32_t tick, int64_t skipSamples);
  // Record lock held.
  int64_t RecordedSamplesLocked();
  void MixMetronome(int16_t* block, int32_t frames, int64_t position);
  void Report(SongPosition::TickResult result);

  Document& doc_;
  WaveOutDevice out_;
  WaveInDevice in_;
  AudioLockStep lockStep_{out_, in_};
  PlaybackMixer mixer_{doc_};
  RecordingPath recorder_{doc_};
  Metronome metronome_;
  TransportReactions defaultReactions_;
  TransportReactions* reactions_ = &defaultReactions_;
  // The devices' last start, which a wake repeats.
  BufferSettings buffers_;
  CacheSettings caches_;

  std::atomic<bool> processing_{false};
  std::atomic<int32_t> outputVolume_{kFullOutputVolume};
  std::atomic<int32_t> state_{kStopped};
  State pausedFrom_ = kStopped;
  WaitableCounter audioTick_;
  WaitableCounter inputBlocks_;
  std::atomic<uint64_t> renderedFrames_{0};  // since the devices started
  std::atomic<int64_t> samplePosition_{0};
  std::atomic<uint32_t> events_{0};
  // Bumped by every start and jump, so the render thread clears its beat and reports one loop end per jump.
  std::atomic<uint32_t> generation_{0};
  // Render thread only.
  uint32_t seenGeneration_ = 0;
  uint32_t loopReportedIn_ = UINT32_MAX;
  int64_t lastBeat_ = -1;
};

// The notice that tells why a recording was stopped.
inline constexpr const char* kRecordingStoppedTitle = "Recording Stopped";
const char* RecordingStopText(AudioEngine::RecordingStop stop);
