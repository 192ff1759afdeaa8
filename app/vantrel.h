#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "app/program.h"
#include "foundation/preferences.h"

// The application: options, project path and the settings that outlive a project.
class Vantrel : public TProgram {
 public:
  explicit Vantrel(const BufferSettings& buffers);

  // Defaults, an empty project, the default project path and pool folder, then the preferences.
  int Init() override;
  // Saves the preferences; returns their result.
  int Shutdown() override;
  void Splash() override {}

  Preferences& Prefs() { return prefs_; }
  const std::string& ProjectPath() const { return projectPath_; }
  void EnableAudioProcessing(bool enabled) { audioProcessingEnabled_.store(enabled ? 1 : 0); }
  bool AudioProcessingEnabled() const { return audioProcessingEnabled_.load() != 0; }

 private:
  Preferences prefs_;
  std::string projectPath_;
  std::atomic<int32_t> audioProcessingEnabled_{0};  // read by both audio callbacks
  std::atomic<int32_t> recordWriteError_{0};
};
