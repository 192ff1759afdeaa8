/*
 * Builds the parts of a project and returns them to the new-project state, with EmptyEffectSlots
 * shared by Reset and RemoveAllEffects.
 */
#include "project/document.h"

#include "platform/text_encoding.h"

std::string ProjectAbout::Fit(std::string_view text) {
  return std::string(text.substr(0, Utf8PrefixLength(text, kMaxBytes)));
}

WaitNotice& Document::SilentNotice() {
  static WaitNotice silent;
  return silent;
}

// Members are initialized in declaration order, whatever the order here: the locks exist before
// effects, and arrangement, thumbnails and song before pool, which refer to them.
Document::Document(WaitNotice& notice, EffectSlots::Factory effectFactory)
    : effects(mixingLock, recordLock, effectFactory), pool(arrangement, thumbnails, song, notice) {}

void Document::Reset() {
  about = {};
  path.clear();
  pool.Reset(false);
  arrangement.SetGrid(SongPosition::kTicksPerBeat);
  markers.DeleteAll();
  song.Reset();
  editorPosition.Reset();
  mixer.Reset();
  // Passing kAuxBuses ends the bus loop before the record inserts.
  EmptyEffectSlots(EffectSlots::kAuxBuses);
}

void Document::RemoveAllEffects() {
  EmptyEffectSlots(EffectSlots::kBusSlots);
}

void Document::EmptyEffectSlots(int32_t busSlots) {
  effects.ReplaceEffect(PreviewSlot{}, 0);
  for (int32_t bus = 0; bus < busSlots; ++bus) effects.ReplaceEffect(BusSlot{bus}, 0);
  for (int32_t track = 0; track < EffectSlots::kTracks; ++track)
    for (int32_t insert = 0; insert < EffectSlots::kInsertsPerTrack; ++insert)
      effects.ReplaceEffect(TrackInsertSlot{track, insert}, 0);
}
