#pragma once
// The wave editor's and the arrangement's value dialogs: each the value dialog with its own controls, ids and
// texts, handing back what its command needs.
#include <cstdint>
#include <optional>

#include "editing/mixdown.h"
#include "platform/display.h"
#include "platform/window_system.h"
#include "project/song_position.h"

// "Gain dB" (id 4, 0..24 from 12), "Ok" 3, "Cancel" 2; the title is the caller's ("Gain", "Modify Faders").
// The percentage, or 100 on "Cancel" (which the caller takes as nothing to do).
int32_t GainDialog(Display* display, Window& window, const char* title);
// "Peak Value" (id 4, -240..0 from 0), "Ok" 3, "Cancel" 2: the target peak in percent of full scale.
std::optional<float> NormalizeDialog(Display* display, Window& window);
// "Units" (4: Seconds, Bars) and "Insert Length" (5, 0..60), "Ok" 2 (refused at 0), "Cancel" 3: the length in
// ticks, or 0 when cancelled.
int32_t InsertSpaceDialog(Display* display, Window& window, const SongPosition& song);
// "Stretch Using" (4) and "Adjust Length" (5, -50..100 from 0), "Ok" 2, "Cancel" 3: the new length in ticks.
std::optional<int32_t> TimeStretchDialog(Display* display, Window& window, const SongPosition& song,
                                         int32_t lengthTicks);
// "Left Channel" (6) and "Right Channel" (7), "Ok" 2, "Cancel" 3: the two tracks (0..11).
std::optional<MixdownTracks> MixdownDialog(Display* display, Window& window, int32_t currentTrack);
