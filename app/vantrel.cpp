#include "app/vantrel.h"

#include "effects/stored_effect.h"
#include "foundation/path_helpers.h"

Vantrel::Vantrel(const BufferSettings& buffers) {
  title_ = "Vantrel v1.3";
  frameRate_ = 20;
  icon_ = 1;
  orientation_ = 0;
  displayOptions_ = 2;
  prefs_.buffers = buffers;
}

int Vantrel::Init() {
  prefs_.app = ApplicationSettings{};
  audioProcessingEnabled_.store(0);
  recordWriteError_.store(0);
  ResetProject();

  projectPath_ = ProgramPath("Data/noname.vtproj");
  pool_.ChangeFolder(AudioPool::kDefaultFolder, true);

  if (LoadPreferences(prefs_, ProgramPath(kPreferencesFileName)) != kPreferencesMissing) ApplyPreferences();

  for (SongPosition* position : {&song_, &editorPosition_}) {
    position->SetTempo(120);
    position->SetViewStart(0);
  }
  return 1;
}

void Vantrel::ResetProject() {
  projectPath_.clear();
  pool_.Reset(false);
  song_.Reset();
  editorPosition_.Reset();
  song_.SetFollowCursor(true);
}

void Vantrel::ApplyPreferences() {
  song_.SetLatencyMs(prefs_.app.latencyMilliseconds);
  song_.SetFollowCursor(prefs_.app.followCursor != 0);
  song_.SetTimeMode(prefs_.app.beatsBarMode != 0);
  pool_.ChangeFolder(prefs_.poolFolder, false);
  for (int32_t i = 0; i < 3; ++i)
    RestoreEffect(effects_, BusSlot{EffectSlots::kAuxBuses + i},
                  prefs_.recordInserts[static_cast<size_t>(i)]);
}

void Vantrel::CollectPreferences() {
  prefs_.app.followCursor = song_.FollowCursor() ? 1 : 0;
  prefs_.app.beatsBarMode = song_.TimeMode() ? 1 : 0;
  prefs_.poolFolder = pool_.Folder();
  for (int32_t i = 0; i < 3; ++i)
    prefs_.recordInserts[static_cast<size_t>(i)] = StoreEffect(effects_.Bus(EffectSlots::kAuxBuses + i));
}

void Vantrel::RemoveAllEffects() {
  effects_.ReplaceEffect(PreviewSlot{}, 0);
  for (int32_t bus = 0; bus < EffectSlots::kBusSlots; ++bus) effects_.ReplaceEffect(BusSlot{bus}, 0);
  for (int32_t track = 0; track < EffectSlots::kTracks; ++track)
    for (int32_t insert = 0; insert < EffectSlots::kInsertsPerTrack; ++insert)
      effects_.ReplaceEffect(TrackInsertSlot{track, insert}, 0);
}

int Vantrel::Shutdown() {
  CollectPreferences();
  const int saved = SavePreferences(prefs_, ProgramPath(kPreferencesFileName));
  RemoveAllEffects();
  return saved;
}
