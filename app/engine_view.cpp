/*
 * Copies the transport state, display tick and peaks into one struct, so that a whole frame is
 * drawn from the same readings.
 */
#include "app/engine_view.h"

EngineSnapshot TakeSnapshot(AudioEngine& engine) {
  EngineSnapshot view;
  const SongPosition& song = engine.Doc().song;
  view.state = engine.GetState();
  view.displayTick = song.DisplayTick();
  view.meters = engine.Mixer().Meters().Display();
  view.masterPeakLeft = engine.Mixer().MasterPeakLeft();
  view.masterPeakRight = engine.Mixer().MasterPeakRight();
  view.inputPeak = engine.Recorder().InputPeak();
  return view;
}
