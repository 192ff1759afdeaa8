#pragma once
// The values the Time Stretch dialog shows and hands over. The dialog is given the range's length in ticks;
// its "Adjust Length" slider runs from -50 to 100, the new length being 100 + value percent of the old.
#include <cstdint>
#include <string>

class SongPosition;

inline constexpr int32_t kStretchSliderMin = -50;
inline constexpr int32_t kStretchSliderMax = 100;

// The "Stretch Using" selector; it changes only the display.
enum class StretchUnits : int32_t { kTime = 0, kTempo = 1, kBeats = 2 };

// 50..200.
int32_t StretchPercent(int32_t sliderValue);
// The length "Ok" hands over: trunc(percent x length / 100) ticks, at least 1 tick for a range that is not
// empty, so the stretch never divides by a zero length.
int32_t StretchedLengthTicks(int32_t lengthTicks, int32_t sliderValue);
// "%.2f Secs (%d%%)", "%.2f bpm (%d%%)" or "%d.%d.%d (%d%%)" (bars, beats and ticks counted from 0).
std::string StretchDisplayText(const SongPosition& song, StretchUnits units, int32_t lengthTicks,
                               int32_t sliderValue);
