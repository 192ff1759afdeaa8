#pragma once
// A track's insert effects: which of its three inserts, that insert's effect type and on/off flag, the
// effect's panel with its input and mix level faders, and "Done". Choosing another type replaces the effect
// (under the mixing lock, as every slot change) and shows the new panel; every control writes at once.
#include <cstdint>

#include "audio/mixer_state.h"
#include "effects/effect_slots.h"
#include "platform/display.h"
#include "platform/window_system.h"

enum TrackInsertControl : uint16_t {
  kInsertMixFader = 1,
  kInsertDone = 2,
  kInsertChooser = 3,
  kInsertTypeChooser = 4,
  kInsertSwitch = 10,
  kInsertInputFader = 30,
};
inline constexpr int32_t kInsertDialogWidth = 240;
inline constexpr int32_t kInsertDialogHeight = 270;
inline constexpr int32_t kInsertPanelTop = 40;  // the panel's place in the dialog

// Runs the dialog for track 0..11 until "Done": kInsertDone, or 0 when the program is quitting or there is
// no display.
int32_t TrackInsertDialog(Display* display, Window& window, int32_t track, EffectSlots& slots, MixerState& mixer);
