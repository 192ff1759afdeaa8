/*
 * Sets up sound for a command: the constructor reads the preferences, picks a driver and builds an
 * engine over the caller's document, but the devices wait for Start. LoadDocument fills such a
 * document from a project or bundle. The document must outlive the CliAudio, since the destructor
 * still stops the engine that was built on it.
 */
#include "cli/cli_audio.h"

#include <cstdlib>
#include <iostream>

#include "cli/cli_prompts.h"
#include "cli/cli_support.h"
#include "foundation/op_result.h"
#include "foundation/path_helpers.h"
#include "platform/sdl/sdl_wave_driver.h"
#include "platform/wave_driver_choice.h"
#include "project/bundle.h"
#include "project/project_file.h"

CliAudio::CliAudio(Document& doc) {
  LoadPreferences(prefs_, ProgramPath(kPreferencesFileName));
  buffers_ = LoadBufferSettings(ProgramPath(kPreferencesFileName));
  // The engine is built on this driver. driver_ is declared before engine_, so destruction in
  // reverse order removes the engine first.
  driver_ = ChooseWaveDriver(std::getenv("VANTREL_AUDIO"), SdlWaveDriver::Create, std::cerr);
  engine_ = std::make_unique<AudioEngine>(doc, *driver_);
  doc.song.SetFollowCursor(false);
  engine_->SetLatency(prefs_.app.latency);
  engine_->ApplySettings(prefs_.app.syncThreads != 0, prefs_.app.muteDuringRecord != 0);
  engine_->Recorder().SetInputLevel(prefs_.app.inputLevel);
  engine_->Recorder().SetMonitor(prefs_.app.monitor != 0);
}

CliAudio::~CliAudio() {
  engine_->Stop();
  engine_->StopDevices();
}

bool CliAudio::Start() {
  if (!engine_->StartDevices(buffers_, prefs_.caches)) return false;
  engine_->EnableProcessing(true);
  return true;
}

int LoadDocument(Document& doc, const std::string& file, const std::string& pool,
                 const std::string& bundleFolder) {
  doc.pool.ChangeFolder(AudioPool::kDefaultFolder, false);
  if (KindOfDocument(file) == DocumentKind::kBundle) {
    CliPrompts prompts(bundleFolder);
    return LoadBundle(doc, file, prompts);
  }
  CliPrompts prompts;
  const int result = LoadProject(doc, file, {.checkMissingClips = false}, prompts);
  // Applied after the load, so that a given folder replaces the project's own; a failed load
  // leaves the pool alone.
  if (result == kOpSuccess && !pool.empty()) doc.pool.ChangeFolder(pool, false);
  return result;
}
