/*
 * Turns the stretch slider's value into a percentage, a new length in ticks and the text shown for
 * it.
 */
#include "editing/time_stretch_values.h"

#include <algorithm>
#include <cstdio>

#include "project/song_position.h"

int32_t StretchPercent(int32_t sliderValue) {
  return 100 + std::clamp(sliderValue, kStretchSliderMin, kStretchSliderMax);
}

int32_t StretchedLengthTicks(int32_t lengthTicks, int32_t sliderValue) {
  if (lengthTicks <= 0) return 0;
  // The product needs 64 bits. At 75 percent, 10 ticks give 750 / 100 = 7; 1 tick gives 0 and is
  // raised to 1, because TimeStretch refuses less than one tick.
  const int64_t ticks = int64_t{StretchPercent(sliderValue)} * lengthTicks / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(ticks, 1, INT32_MAX));
}

std::string StretchDisplayText(const SongPosition& song, StretchUnits units, int32_t lengthTicks,
                               int32_t sliderValue) {
  const int32_t percent = StretchPercent(sliderValue);
  char text[64];
  switch (units) {
    case StretchUnits::kTime: {
      // Cut to whole milliseconds before the seconds are formatted.
      const auto ms = static_cast<int64_t>(song.TicksToMs(lengthTicks) * percent * 0.01);
      snprintf(text, sizeof text, "%.2f Secs (%d%%)", static_cast<double>(ms) * 0.001, percent);
      break;
    }
    // A longer result means a slower tempo: 120 bpm at 125 percent shows 96.00.
    case StretchUnits::kTempo:
      // The tempo at which the stretched audio would last as long as the range does now.
      snprintf(text, sizeof text, "%.2f bpm (%d%%)", song.Tempo() * 100.0 / percent, percent);
      break;
    case StretchUnits::kBeats: {
      const int64_t ticks = int64_t{percent} * std::max(lengthTicks, 0) / 100;
      const int64_t beats = ticks / SongPosition::kTicksPerBeat;
      // At least 1, as it is a divisor below. With 4 beats per bar, 9 beats and 5 ticks show as
      // 2.1.5, counted from zero.
      const int64_t perBar = std::max(song.BeatsPerBar(), 1);
      snprintf(text, sizeof text, "%lld.%lld.%lld (%d%%)", static_cast<long long>(beats / perBar),
               static_cast<long long>(beats % perBar),
               static_cast<long long>(ticks % SongPosition::kTicksPerBeat), percent);
      break;
    }
  }
  return text;
}
