#pragma once
// The mixer's Edit menu: resets of the mixer state, switching every send or insert off, removing the
// record inserts, deleting the controller events and scaling every track fader.
#include <cstdint>

class Vantrel;
struct MixerState;

// Every track's sends to the three aux buses off.
void DisableAllAuxSends(MixerState& mixer);
// Every insert of every track off.
void DisableAllInserts(MixerState& mixer);
// All 13 faders at 48 and pans centred, and every aux send off.
void ResetPanAndFaders(MixerState& mixer);
// No mute or solo, inserts and sends off, faders and pans at their defaults. The record inserts go too,
// which ResetMixer leaves to the caller that owns the effect slots.
void ResetMixer(MixerState& mixer);
// Each track fader scaled by percent / 100, at most the top of the fader.
void ScaleTrackFaders(MixerState& mixer, int32_t percent);

// Runs the menu's item, asking first where the item needs a dialog or a question.
void MixerEditCommand(Vantrel& app, int32_t item);
