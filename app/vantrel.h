#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/program.h"
#include "app/screen_progress.h"
#include "app/screen_prompts.h"
#include "audio/audio_engine.h"
#include "editing/document_changes.h"
#include "editing/edit_progress.h"
#include "foundation/preferences.h"
#include "platform/wave_driver.h"
#include "project/document.h"
#include "project/document_prompts.h"
#include "ui/drawn_wait_notice.h"

class MainScreen;

// The application: the open project, the audio engine that plays it and the settings that outlive a
// project.
class Vantrel : public TProgram {
 public:
  // The audio devices come from `audioDriver` (silent, real-time paced ones when none is given).
  explicit Vantrel(const BufferSettings& buffers, std::unique_ptr<WaveDriver> audioDriver = {});
  ~Vantrel() override;

  // Defaults, an empty project, the default project path and pool folder, then the preferences; the
  // screen size is the one given for this run, else the "Resolution" chosen, else the device's own.
  int Init() override;
  // A screen size for this run only (vantrel --screen WxH).
  void SetScreenOverride(int32_t width, int32_t height) {
    screenOverrideWidth_ = width;
    screenOverrideHeight_ = height;
  }
  // Saves the preferences; returns their result.
  int Shutdown() override;
  void Splash() override {}
  // Creates the display and points the notices and questions at it when the window is interactive.
  int CreateDisplay(int orientation, int a, int b) override;
  // Asks "Exit Program?"; the close goes ahead only on Yes.
  int CloseRequest() override;

  Preferences& Prefs() { return prefs_; }
  Document& Doc() { return document_; }
  // How loading and saving reach the user.
  DocumentPrompts& Prompts() { return prompts_; }
  const std::string& ProjectPath() const { return document_.path; }
  SongPosition& Song() { return document_.song; }
  SongPosition& EditorPosition() { return document_.editorPosition; }
  AudioPool& Pool() { return document_.pool; }
  EffectSlots& Effects() { return document_.effects; }
  AudioEngine& Engine() { return engine_; }
  // The main screen drawn now, before a notice that follows a progress dialog captures it.
  void RedrawScreen();
  // The transport stopped (a recording finished) and its buttons up, before a command that must not run
  // beside playback or a recording.
  void StopTransport();
  void EnableAudioProcessing(bool enabled) { engine_.EnableProcessing(enabled); }
  bool AudioProcessingEnabled() const { return engine_.ProcessingEnabled(); }
  // The devices with the buffer geometry read at start-up; false when it is refused.
  bool StartAudio();
  void StopAudio() { engine_.StopDevices(); }
  void AudioEvents() override { engine_.ServiceTransport(); }
  // Main thread: before a sleep the transport stops (finishing a recording) and the devices close; after
  // the wake they start again. Tells a waiting ReactToPower that it is done.
  void PowerChanged(bool awake) override;
  // The power watcher's thread: hands the event to the main loop and waits until it has reacted (at most
  // five seconds, so a busy or closed window cannot hold a sleep back for long).
  void ReactToPower(bool awake);
  // Every 50 ms: a write error or a nearly full pool volume stops a recording, with a notice; then the
  // current page is drawn.
  int Tick() override;
  // The main screen's pages for the current display.
  void BuildUserInterface() override;
  // The display turned a quarter (portrait to landscape or back) and the screen built for it; the choice
  // is kept for the next start.
  void TurnDisplay();
  // Pen, wheel, key, timer and command messages go to the main screen.
  intptr_t HandleEvent(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  MainScreen* Screen() { return screen_.get(); }
  // How the screens change the arrangement, the pool and clip files.
  DocumentChanges& Changes() { return changes_; }
  // The progress dialog of long jobs.
  EditProgress& Progress() { return progress_; }
  // The project still has the name a new project gets.
  bool ProjectUnnamed() const;
  // Gives the project the unnamed default path, so that its next save asks for a name.
  void ForgetProjectName();
  // Loads over the open project with the transport stopped and the render thread keeping off the document:
  // `load` gets it emptied first when asked (a project file replaces everything; a bundle loads over what
  // is open). The free space of the (perhaps new) pool folder is measured again. Returns load's result.
  int ReplaceProject(bool empty, const std::function<int(Document&)>& load);
  // Timer 101: the calibration, then the speed test question and the note; see app/first_run.h.
  void RunFirstStartPrompts();
  // The storage speed test's dialog on the pool folder, with its free space measured now.
  void SpeedTestCommand();
  int32_t FreeKilobytes() const { return static_cast<int32_t>(freeKilobytes_); }
  int32_t TotalKilobytes() const { return totalKilobytes_; }
  // The pool volume's free space, as the recording checks it (every 15 s, and after file commands).
  void MeasureFreeSpace();
  // Start-up: recordings the program or a command did not finish (a crash, a kill) are repaired in the pool
  // folder, and the user is told once which clips they became.
  void RecoverInterruptedRecordings();

 private:
  // The preferences hand their values to the objects that own them, and take them back before saving.
  void ApplyPreferences();
  void CollectPreferences();

  Preferences prefs_;
  DrawnWaitNotice waitNotice_;
  ScreenPrompts prompts_;
  Document document_{waitNotice_};
  int64_t freeKilobytes_ = INT32_MAX;
  int32_t totalKilobytes_ = 0;
  int32_t screenOverrideWidth_ = 0;
  int32_t screenOverrideHeight_ = 0;
  std::mutex powerLock_;
  std::condition_variable powerHandled_;
  int64_t powerRequests_ = 0;
  int64_t powerReactions_ = 0;
  int32_t ticks_ = 0;
  bool lowMemoryNoticeOpen_ = false;
  std::unique_ptr<WaveDriver> audioDriver_;
  AudioEngine engine_;
  ScreenProgress progress_;
  DocumentChanges changes_{engine_, progress_};
  std::unique_ptr<MainScreen> screen_;
  // The render thread's block events wake the main loop.
  class WakeMainLoop : public TransportReactions {
   public:
    explicit WakeMainLoop(Vantrel& app) : app_(app) {}
    void Wake() override;

   private:
    Vantrel& app_;
  } reactions_{*this};
};
