/*
 * Carries out the mixer's Edit menu directly on the project's mixer state, the effect slots and
 * the controller events. MixerEditCommand picks the work by item id. The resets are nested:
 * ResetMixer clears the masks and inserts and then calls ResetPanAndFaders, which in turn calls
 * DisableAllAuxSends. They touch MixerState alone, so the record inserts need a separate step.
 */
#include "app/mixer_commands.h"

#include <algorithm>

#include "app/menus.h"
#include "app/vantrel.h"
#include "audio/mixer_state.h"
#include "dialogs/editing_dialogs.h"

void DisableAllAuxSends(MixerState& mixer) {
  for (int32_t track = 0; track < MixerState::kTracks; ++track)
    for (SharedWord& on : mixer.strips[static_cast<size_t>(track)].auxSendOn) on = 0;
}

void DisableAllInserts(MixerState& mixer) {
  for (auto& inserts : mixer.insertOn)
    for (SharedWord& on : inserts) on = 0;
}

void ResetPanAndFaders(MixerState& mixer) {
  // Covers every strip, the master included, unlike the sends and the fader scaling, which stop at
  // kTracks.
  for (ChannelStrip& strip : mixer.strips) {
    strip.volume = MixerState::kDefaultVolume;
    strip.pan = MixerState::kDefaultPan;
  }
  DisableAllAuxSends(mixer);
}

void ResetMixer(MixerState& mixer) {
  mixer.muteMask = 0;
  mixer.soloMask = 0;
  DisableAllInserts(mixer);
  ResetPanAndFaders(mixer);
}

void ScaleTrackFaders(MixerState& mixer, int32_t percent) {
  for (int32_t track = 0; track < MixerState::kTracks; ++track) {
    SharedWord& volume = mixer.strips[static_cast<size_t>(track)].volume;
    // Multiplies before dividing, since 75 / 100 in integers would be 0. The fraction is dropped:
    // 48 at 75 percent gives 36, and 3 at 50 percent gives 1.
    volume = std::min(volume * percent / 100, MixerState::kLevelMax);
  }
}

namespace {
void RemoveRecordInserts(EffectSlots& effects) {
  // Starts after the aux buses, so their effects stay in place.
  for (int32_t bus = EffectSlots::kAuxBuses; bus < EffectSlots::kBusSlots; ++bus)
    effects.ReplaceEffect(BusSlot{bus}, 0);
}
}  // namespace

void MixerEditCommand(Vantrel& app, int32_t item) {
  Document& doc = app.Doc();
  MixerState& mixer = doc.mixer;
  switch (item) {
    case kResetMixerItem:
      ResetMixer(mixer);
      RemoveRecordInserts(app.Effects());
      break;
    case kResetPanAndFadersItem:
      ResetPanAndFaders(mixer);
      break;
    case kDisableAuxSendsItem:
      DisableAllAuxSends(mixer);
      break;
    case kDisableInsertsItem:
      DisableAllInserts(mixer);
      break;
    case kRemoveRecordInsertsItem:
      RemoveRecordInserts(app.Effects());
      break;
    case kDeleteAllControllersItem:
      // Automation drawn by hand is not quickly made again: ask first.
      if (app.Prompts().Ask("Delete All Controllers", "Delete the controller events of all tracks?"))
        doc.arrangement.Controllers().DeleteAll();
      break;
    case kModifyAllFadersItem:
      if (Window* window = app.GetWindow()) {
        const int32_t percent = GainDialog(app.GetDisplay(), *window, "Modify Faders");
        // At 100 percent the scaling is skipped, and the faders aren't written at all.
        if (percent != 100) ScaleTrackFaders(mixer, percent);
      }
      break;
    default:
      break;
  }
}
