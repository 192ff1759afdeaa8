#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "app/program.h"
#include "app/screen_prompts.h"
#include "foundation/preferences.h"
#include "project/document.h"
#include "project/document_prompts.h"
#include "ui/drawn_wait_notice.h"

// The application: the open project and the settings that outlive a project.
class Vantrel : public TProgram {
 public:
  explicit Vantrel(const BufferSettings& buffers);

  // Defaults, an empty project, the default project path and pool folder, then the preferences.
  int Init() override;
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
  void EnableAudioProcessing(bool enabled) { audioProcessingEnabled_.store(enabled ? 1 : 0); }
  bool AudioProcessingEnabled() const { return audioProcessingEnabled_.load() != 0; }

 private:
  // The preferences hand their values to the objects that own them, and take them back before saving.
  void ApplyPreferences();
  void CollectPreferences();

  Preferences prefs_;
  DrawnWaitNotice waitNotice_;
  ScreenPrompts prompts_;
  Document document_{waitNotice_};
  std::atomic<int32_t> audioProcessingEnabled_{0};  // read by both audio callbacks
};
