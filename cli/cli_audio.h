#pragma once
// What the commands that use the sound devices share: the preferences they follow, the driver that
// VANTREL_AUDIO names, an engine over the document with both devices running, and Ctrl-C.
#include <memory>
#include <string>

#include "audio/audio_engine.h"
#include "cli/cli_interruption.h"
#include "foundation/preferences.h"
#include "platform/wave_driver.h"

class CliAudio {
 public:
  // Reads PREFS.XML (buffer geometry, caches, latency, thread options, input level) and chooses the driver.
  // Call BlockTerminationSignals before, so that only the watcher receives Ctrl-C.
  explicit CliAudio(Document& doc);
  // Stops the transport and the devices.
  ~CliAudio();
  CliAudio(const CliAudio&) = delete;
  CliAudio& operator=(const CliAudio&) = delete;

  // Starts the devices and enables processing; false when the buffer geometry is refused.
  bool Start();
  AudioEngine& Engine() { return *engine_; }
  const Preferences& Prefs() const { return prefs_; }
  bool Interrupted() const { return interruption_.Requested(); }

 private:
  Preferences prefs_;
  BufferSettings buffers_;
  std::unique_ptr<WaveDriver> driver_;
  std::unique_ptr<AudioEngine> engine_;
  CliInterruption interruption_;
};

// Loads a project, whose pool is `pool` when given, or a bundle, whose clips are unpacked into
// `bundleFolder`. Returns the OpResult code.
int LoadDocument(Document& doc, const std::string& file, const std::string& pool,
                 const std::string& bundleFolder);
