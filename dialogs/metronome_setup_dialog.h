#pragma once
// The metronome and count-in settings with the song's tempo and beats per bar. The switches, the volume and
// the tempo apply at once; the count-in bars, the click type and the beats per bar on "Done".
#include <cstdint>

#include "audio/audio_engine.h"
#include "editing/document_changes.h"
#include "platform/display.h"
#include "platform/window_system.h"

enum MetronomeSetupControl : uint16_t {
  kMetronomeDone = 2,
  kMetronomeTempo = 3,
  kMetronomeVolume = 4,
  kMetronomeCountInSwitch = 5,
  kMetronomeSwitch = 6,  // also the count-in chooser's id, which sends nothing
  kMetronomeBeats = 7,
  kMetronomeClick = 10,
  kMetronomeBeep = 11,
};
inline constexpr int32_t kMetronomeWidth = 220;
inline constexpr int32_t kMetronomeHeight = 230;
inline constexpr int32_t kMetronomeKnobSize = 55;

// Returns 0 after "Done", and when the program is quitting (nothing of the "Done" settings is applied then)
// or there is no display.
int32_t MetronomeSetupDialog(Display* display, Window& window, AudioEngine& engine, DocumentChanges& changes);

// The count-in chooser's item for a stored bar count: 1, 2, 4 or 8 by its place, anything else the first.
int32_t CountInChoice(int32_t bars);
