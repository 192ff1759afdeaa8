/*
 * Holds the program together around one document and one audio engine. Construction ties both to a
 * wave driver, Init sets defaults and then lays the stored preferences over them, and Shutdown
 * takes the live values back and saves them. In between, Tick does the periodic checks and
 * drawing, while HandleEvent keeps the first-run timer and the low-memory message for itself and
 * passes the rest to the main screen. The screen exists only once BuildUserInterface has run, so
 * screen_ is tested before use. Power events come from another thread and are matched to their
 * handling by two counters under powerLock_.
 */
#include "app/vantrel.h"

#include "app/first_run.h"
#include "app/main_screen.h"
#include "audio/offline_render.h"
#include "dialogs/calibration_dialog.h"
#include "dialogs/speed_test_dialog.h"

#include "effects/stored_effect.h"
#include "foundation/op_result.h"
#include "foundation/path_helpers.h"
#include "ui/choice_box.h"
#include "platform/null_wave_driver.h"
#include "pool/interrupted_clips.h"

namespace {
// Where an unnamed project is saved, in the program folder.
constexpr const char* kDefaultProjectName = "Data/noname.vtproj";

// The constructor dereferences the driver to build the engine, so a missing one must be replaced
// before that.
std::unique_ptr<WaveDriver> OrSilentDriver(std::unique_ptr<WaveDriver> driver) {
  return driver ? std::move(driver) : std::make_unique<NullWaveDriver>();
}
}  // namespace

// The engine keeps to the member order of the class: document_ and audioDriver_ are declared
// before engine_, so both exist when it is built and outlive it.
Vantrel::Vantrel(const BufferSettings& buffers, std::unique_ptr<WaveDriver> audioDriver)
    : audioDriver_(OrSilentDriver(std::move(audioDriver))), engine_(document_, *audioDriver_) {
  title_ = "Vantrel v1.3";
  frameRate_ = 20;
  icon_ = 1;
  orientation_ = 0;
  displayOptions_ = 2;
  prefs_.buffers = buffers;
  // reactions_ is the last member declared; by the time the body runs it has been constructed.
  engine_.SetReactions(&reactions_);
}

// Defined here because deleting screen_ needs the complete MainScreen, which the header only
// declares.
Vantrel::~Vantrel() = default;

// Only raises an event on the window's queue; the engine's work follows in AudioEvents on the main
// loop. Without a window the wake is dropped.
void Vantrel::WakeMainLoop::Wake() {
  if (Window* window = app_.GetWindow()) window->Queue().RaiseAudioEvent();
}

bool Vantrel::StartAudio() {
  return engine_.StartDevices(prefs_.buffers, prefs_.caches);
}

int Vantrel::Init() {
  prefs_.app = ApplicationSettings{};
  // Turned off before the document is emptied; Init does not turn it on again.
  engine_.EnableProcessing(false);
  document_.Reset();

  ForgetProjectName();
  document_.pool.ChangeFolder(AudioPool::kDefaultFolder, true);

  if (LoadPreferences(prefs_, ProgramPath(kPreferencesFileName)) != kPreferencesMissing) {
    ApplyPreferences();
  } else {
    // The start-up latency reaches the song position and the meters too, so that recordings made before
    // any calibration line up.
    engine_.SetLatency(prefs_.app.latency);
  }

  // The "Resolution" choices: 1 "240x320", 2 "320x240", 3 "520x450", 4 "800x450".
  constexpr int32_t kResolutions[][2] = {{240, 320}, {240, 320}, {320, 240}, {520, 450}, {800, 450}};
  if (screenOverrideWidth_ > 0) {
    SetScreenSize(screenOverrideWidth_, screenOverrideHeight_);
  } else if (prefs_.app.resolution >= 1 && prefs_.app.resolution <= 4) {
    // The first table row is a filler, so that the choice indexes the table directly: 3 gives
    // 520x450. The range test above keeps a stored value outside 1 to 4 from reading past the
    // table.
    SetScreenSize(kResolutions[prefs_.app.resolution][0], kResolutions[prefs_.app.resolution][1]);
  } else if (prefs_.app.displayMode == 1) {
    orientation_ = 3;  // landscape: the device's own screen turned a quarter
  }

  for (SongPosition* position : {&document_.song, &document_.editorPosition}) {
    position->SetTempo(120);
    position->SetViewStart(0);
  }
  return 1;
}

void Vantrel::ApplyPreferences() {
  SongPosition& song = document_.song;
  engine_.SetLatency(prefs_.app.latency);
  engine_.ApplySettings(prefs_.app.syncThreads != 0, prefs_.app.muteDuringRecord != 0);
  engine_.Recorder().SetInputLevel(prefs_.app.inputLevel);
  engine_.Recorder().SetMonitor(prefs_.app.monitor != 0);
  song.SetFollowCursor(prefs_.app.followCursor != 0);
  song.SetTimeMode(prefs_.app.beatsBarMode != 0);
  document_.pool.ChangeFolder(prefs_.poolFolder, false);
  document_.metronome = prefs_.metronome;
  for (int32_t i = 0; i < 3; ++i)
    RestoreEffect(document_.effects, BusSlot{EffectSlots::kAuxBuses + i},
                  prefs_.recordInserts[static_cast<size_t>(i)]);
}

// Takes back only what lives in the document while the program runs. Latency, input level,
// monitoring and the engine's settings are saved as prefs_.app holds them.
void Vantrel::CollectPreferences() {
  prefs_.app.followCursor = document_.song.FollowCursor() ? 1 : 0;
  prefs_.app.beatsBarMode = document_.song.TimeMode() ? 1 : 0;
  prefs_.poolFolder = document_.pool.Folder();
  prefs_.metronome = document_.metronome;
  for (int32_t i = 0; i < 3; ++i)
    prefs_.recordInserts[static_cast<size_t>(i)] =
        StoreEffect(document_.effects.Bus(EffectSlots::kAuxBuses + i));
}

// The order matters: CollectPreferences reads the inserts from the effect buses, so removing the
// effects first would save them as empty.
int Vantrel::Shutdown() {
  if (screen_) screen_->Close();
  CollectPreferences();
  const int saved = SavePreferences(prefs_, ProgramPath(kPreferencesFileName));
  document_.RemoveAllEffects();
  return saved;
}

int Vantrel::CreateDisplay(int orientation, int a, int b) {
  const int created = TProgram::CreateDisplay(orientation, a, b);
  // Without anyone at the screen, questions are answered on stderr and notices are not drawn.
  Display* display = GetWindow()->System().Interactive() ? GetDisplay() : nullptr;
  // The targets are set again after each creation, since TurnDisplay comes through here too and
  // the former display must not be drawn on.
  waitNotice_.SetTarget(display, GetWindow());
  progress_.SetTarget(display, GetWindow());
  prompts_.SetTarget(display, GetWindow(), &progress_);
  return created;
}

int Vantrel::CloseRequest() {
  // With nothing to ask on, the close goes ahead.
  if (!GetDisplay() || !GetWindow()) return 1;
  return AskYesNo(*GetDisplay(), *GetWindow(), "Exit Program?") ? 1 : 0;
}

int Vantrel::ReplaceProject(bool empty, const std::function<int(Document&)>& load) {
  int result;
  {
    // The inner block ends this scope before the free space is measured. With `empty`, the old
    // project is gone before load runs, and nothing here brings it back if load fails.
    const OfflineRenderScope quiet(engine_);
    if (empty) {
      document_.Reset();
      ForgetProjectName();
    }
    result = load(document_);
  }
  MeasureFreeSpace();
  return result;
}

void Vantrel::RedrawScreen() {
  if (screen_) screen_->Draw();
}

void Vantrel::StopTransport() {
  engine_.Stop();
  if (screen_) screen_->Transport().ReleaseAllButtons();
}

void Vantrel::ForgetProjectName() {
  document_.path = ProgramPath(kDefaultProjectName);
}

// An empty path counts as unnamed as well as the default one.
bool Vantrel::ProjectUnnamed() const {
  return document_.path.empty() || document_.path == ProgramPath(kDefaultProjectName);
}

void Vantrel::MeasureFreeSpace() {
  int32_t total = 0;
  int32_t free = 0;
  // A failed query keeps the former figures. Before the first success the free space is INT32_MAX,
  // so an unknown volume does not look full to the recording check.
  if (!DiskSpace(document_.pool.Folder(), total, free)) return;
  freeKilobytes_ = free;
  totalKilobytes_ = total;
}

void Vantrel::BuildUserInterface() {
  if (!screen_) screen_ = std::make_unique<MainScreen>(*this);
  screen_->Build();
  if (prefs_.app.calibrated == 0 && GetWindow()) GetWindow()->SetTimer(kFirstRunTimer, kFirstRunDelayMs);
}

void Vantrel::TurnDisplay() {
  if (screen_) screen_->Close();
  CreateDisplay(orientation_ == 3 ? 0 : 3, 0, 0);
  keys_ = KeyTableFor(orientation_);
  // Taken from the display's real proportions. Init reads 1 as landscape, unless a screen override
  // or a chosen resolution comes first.
  if (Display* display = GetDisplay()) prefs_.app.displayMode = display->Width() > display->Height() ? 1 : 0;
  if (screen_) screen_->Build();
}

intptr_t Vantrel::HandleEvent(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == kMsgTimer && wparam == kFirstRunTimer) {
    // Stopped before the prompts open, or it could fire again while they wait for an answer.
    GetWindow()->KillTimer(kFirstRunTimer);
    RunFirstStartPrompts();
    return 1;
  }
  if (message == kMsgHibernate) {
    // The engine stops on every report, also on those that find the notice already open.
    engine_.Stop();
    // Lasting pressure is reported again every two seconds, also while the notice is open: one is enough.
    if (lowMemoryNoticeOpen_) return 1;
    lowMemoryNoticeOpen_ = true;
    prompts_.Notify(kLowMemoryTitle, kLowMemoryText);
    lowMemoryNoticeOpen_ = false;
    return 1;
  }
  return screen_ && screen_->HandleEvent(message, wparam, lparam) ? 1 : 0;
}

void Vantrel::RunFirstStartPrompts() {
  // Without anyone at the screen the calibration is cancelled, as a question is answered No.
  Display* display = GetWindow()->System().Interactive() ? GetDisplay() : nullptr;
  // Any answer but calibrate ends the whole chain, including the speed test question and the note.
  if (!display || CalibrationDialog(display, *GetWindow(), engine_, prefs_.app) != kCalibrationCalibrate) return;
  if (screen_) screen_->Draw();
  if (prompts_.Ask(kSpeedTestQuestionTitle, kSpeedTestQuestion)) {
    if (screen_) screen_->Draw();
    SpeedTestCommand();
  }
  prompts_.Notify(kImportantNoteTitle, kImportantNote);
  if (screen_) screen_->Draw();
}

void Vantrel::SpeedTestCommand() {
  Display* display = GetWindow()->System().Interactive() ? GetDisplay() : nullptr;
  if (!display) return;
  // The periodic figure may be up to 15 seconds old.
  MeasureFreeSpace();
  SpeedTestDialog(display, *GetWindow(),
                  {document_.pool.Folder(), prefs_.caches.readCacheSize, prefs_.caches.writeCacheSize,
                   static_cast<int32_t>(freeKilobytes_)});
}

void Vantrel::RecoverInterruptedRecordings() {
  const std::vector<int32_t> clips = RecoverInterruptedClips(document_.pool.Folder(), waitNotice_);
  if (!clips.empty())
    prompts_.Notify(kRecoveredClipsTitle, RecoveredClipsText(clips, document_.pool.Folder()));
}

int Vantrel::Tick() {
  constexpr int32_t kTicksBetweenMeasures = 300;
  // The count is tested before it is raised, so the first tick measures at once, then ticks 300,
  // 600 and so on: 300 ticks of 50 ms are 15 seconds.
  if (ticks_++ % kTicksBetweenMeasures == 0) MeasureFreeSpace();
  engine_.GrowRecordedPart();
  if (const AudioEngine::RecordingStop stop = engine_.CheckRecording(freeKilobytes_);
      stop != AudioEngine::RecordingStop::kNone)
    prompts_.Notify(kRecordingStoppedTitle, RecordingStopText(stop));
  if (screen_) screen_->Draw();
  return 1;
}

void Vantrel::PowerChanged(bool awake) {
  if (awake) {
    engine_.Resume();
  } else {
    engine_.Suspend();
  }
  // Counted only after the engine has finished, so the waiting thread cannot let the sleep go on
  // too early. The lock keeps the count from changing between that thread's test and its wait.
  std::lock_guard lock(powerLock_);
  ++powerReactions_;
  powerHandled_.notify_all();
}

void Vantrel::ReactToPower(bool awake) {
  Window* window = GetWindow();
  if (!window) return;
  std::unique_lock lock(powerLock_);
  // Each request waits for its own number: if request 1 timed out, the late reaction to it raises
  // the count to 1 and does not release request 2. Posting under the lock is fine because wait_for
  // gives it up. The main thread must not call this, as it would wait for itself until the time
  // runs out.
  const int64_t request = ++powerRequests_;
  window->Post(kMsgPowerEvent, awake ? 1 : 0);
  powerHandled_.wait_for(lock, std::chrono::seconds(5), [&] { return powerReactions_ >= request; });
}
