#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "app/program.h"
#include "effects/effect_slots.h"
#include "foundation/preferences.h"
#include "pool/audio_pool.h"
#include "pool/thumbnail_cache.h"
#include "ui/wait_notice.h"
#include "project/arrangement.h"
#include "project/song_position.h"

// The application: options, project path, the arrangement with its pool and song positions, and the
// settings that outlive a project.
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
  SongPosition& Song() { return song_; }
  SongPosition& EditorPosition() { return editorPosition_; }
  AudioPool& Pool() { return pool_; }
  EffectSlots& Effects() { return effects_; }
  void EnableAudioProcessing(bool enabled) { audioProcessingEnabled_.store(enabled ? 1 : 0); }
  bool AudioProcessingEnabled() const { return audioProcessingEnabled_.load() != 0; }

 private:
  void ResetProject();
  void RemoveAllEffects();
  // The preferences hand their values to the objects that own them, and take them back before saving.
  void ApplyPreferences();
  void CollectPreferences();

  Preferences prefs_;
  std::string projectPath_;
  SongPosition song_;
  SongPosition editorPosition_;
  Arrangement arrangement_;
  ThumbnailCache thumbnails_;
  WaitNotice waitNotice_;
  AudioPool pool_{arrangement_, thumbnails_, song_, waitNotice_};
  // The locks the audio threads hold while they run effects: mixing for playback, record for the input.
  std::mutex mixingLock_;
  std::mutex recordLock_;
  EffectSlots effects_{mixingLock_, recordLock_};
  std::atomic<int32_t> audioProcessingEnabled_{0};  // read by both audio callbacks
  std::atomic<int32_t> recordWriteError_{0};
};
