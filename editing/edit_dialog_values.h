#pragma once
// The values the Gain, Normalize and Insert Space dialogs show and hand over, from their slider positions.
#include <cstdint>
#include <string>

class SongPosition;

// Gain: slider 0..24, gain in dB = value - 12.
inline constexpr int32_t kGainSliderMax = 24;
inline constexpr int32_t kGainSliderStart = 12;
// The percentage "Ok" hands back: 100 x 10^(dB / 20), truncated (-12 dB 25, +6 dB 199, +12 dB 398).
int32_t GainPercent(int32_t sliderValue);
// "%.0fdB  (%.1f%%)" with the dB and the exact percentage.
std::string GainValueText(int32_t sliderValue);

// Normalize: slider -240..0, target peak in dB = value x 0.25.
inline constexpr int32_t kNormalizeSliderMin = -240;
// The percentage of full scale "Ok" hands back.
float NormalizePercent(int32_t sliderValue);
// "%.2fdB  (%.2f%%)" with the dB and the percentage.
std::string NormalizeValueText(int32_t sliderValue);

// Insert Space: the "Units" selector and the "Insert Length" slider 0..60 (in beats for "Bars").
enum class SpaceUnits : int32_t { kSeconds = 0, kBars = 1 };
inline constexpr int32_t kInsertSpaceSliderMax = 60;
// "%d Secs", or "%d Bars %d Beats" for the beats counted in whole bars and the rest.
std::string InsertSpaceText(SpaceUnits units, int32_t sliderValue, int32_t beatsPerBar);
// The accepted length in ticks: value seconds through the song position, or value beats of 480 ticks.
// 0 means "Ok" does nothing.
int32_t InsertSpaceTicks(const SongPosition& song, SpaceUnits units, int32_t sliderValue);
