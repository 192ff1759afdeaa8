/*
 * Turns raw slider positions into the numbers and texts of three dialogs. The text and the value
 * handed back go through the same clamping helpers, so an out-of-range slider is limited alike in
 * both. Nothing is stored between calls.
 */
#include "editing/edit_dialog_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "project/song_position.h"

namespace {
// Slider 18 gives 18 - 12 = +6 dB, and 12 leaves the level as it is.
double GainDb(int32_t sliderValue) {
  return std::clamp(sliderValue, 0, kGainSliderMax) - kGainSliderStart;
}

// 100 x 10^(dB / 20), computed as the dialog always has: through the power ratio's square root.
double GainRatioPercent(double db) {
  // For +6 dB: 10^0.6 is about 3.981, its root about 1.995, so about 199.5 percent.
  return std::sqrt(std::pow(10.0, db * 0.1)) * 100.0;
}

float NormalizeDb(int32_t sliderValue) {
  return static_cast<float>(std::clamp(sliderValue, kNormalizeSliderMin, 0)) * 0.25f;
}

int32_t InsertSpaceValue(int32_t sliderValue) {
  return std::clamp(sliderValue, 0, kInsertSpaceSliderMax);
}
}  // namespace

int32_t GainPercent(int32_t sliderValue) {
  // The cast drops the fraction that GainValueText still shows: +6 dB reads 199.5% but hands back
  // 199.
  return static_cast<int32_t>(GainRatioPercent(GainDb(sliderValue)));
}

std::string GainValueText(int32_t sliderValue) {
  const double db = GainDb(sliderValue);
  char text[48];
  snprintf(text, sizeof text, "%.0fdB  (%.1f%%)", db, GainRatioPercent(db));
  return text;
}

float NormalizePercent(int32_t sliderValue) {
  // Slider -24 is -6 dB, about 50.12 percent; slider 0 is 100.
  return 100.0f * std::pow(10.0f, NormalizeDb(sliderValue) / 20.0f);
}

std::string NormalizeValueText(int32_t sliderValue) {
  char text[48];
  snprintf(text, sizeof text, "%.2fdB  (%.2f%%)", static_cast<double>(NormalizeDb(sliderValue)),
           static_cast<double>(NormalizePercent(sliderValue)));
  return text;
}

std::string InsertSpaceText(SpaceUnits units, int32_t sliderValue, int32_t beatsPerBar) {
  const int32_t value = InsertSpaceValue(sliderValue);
  char text[48];
  if (units == SpaceUnits::kSeconds) {
    snprintf(text, sizeof text, "%d Secs", static_cast<int>(value));
  } else {
    // A bar of zero beats would divide by zero below. With 4 beats a bar, 9 beats read "2 Bars 1
    // Beats".
    const int32_t perBar = std::max(beatsPerBar, 1);
    snprintf(text, sizeof text, "%d Bars %d Beats", static_cast<int>(value / perBar),
             static_cast<int>(value % perBar));
  }
  return text;
}

int32_t InsertSpaceTicks(const SongPosition& song, SpaceUnits units, int32_t sliderValue) {
  const int32_t value = InsertSpaceValue(sliderValue);
  if (units == SpaceUnits::kSeconds) return song.MsToTicks(value * 1000.0);
  return value * SongPosition::kTicksPerBeat;
}
