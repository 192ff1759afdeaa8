/*
 * Turns slider and chooser positions into the figures an edit command needs. A function describes
 * its controls in a ValueDialogSpec, hands it to RunValueDialog, which blocks until an answer is
 * there, and converts the state it gets back. An empty result means no answer was given, and how
 * that is passed on differs: a neutral number in some functions, nullopt in others. The live text
 * and the returned value start from the same slider number but go through separate helpers, so the
 * two must be kept in step.
 */
#include "dialogs/editing_dialogs.h"

#include <string>
#include <vector>

#include "dialogs/value_dialog.h"
#include "editing/edit_dialog_values.h"
#include "editing/time_stretch_values.h"

int32_t GainDialog(Display* display, Window& window, const char* title) {
  const ValueDialogSpec spec{
      .title = title,
      .width = 220,
      .height = 130,
      .slider = ValueSlider{4, "Gain dB", 0, kGainSliderMax, kGainSliderStart},
      .okId = 3,
      .cancelId = 2,
      .display = [](const ValueDialogState& s) { return GainValueText(s.slider); },
  };
  const std::optional<ValueDialogState> result = RunValueDialog(display, window, spec);
  // Without an answer the result is 100 percent, so the caller cannot tell "Cancel" from a choice
  // that works out to unchanged level.
  return result ? GainPercent(result->slider) : 100;
}

std::optional<float> NormalizeDialog(Display* display, Window& window) {
  const ValueDialogSpec spec{
      .title = "Normalize",
      .width = 220,
      .height = 130,
      .slider = ValueSlider{4, "Peak Value", kNormalizeSliderMin, 0, 0},
      .okId = 3,
      .cancelId = 2,
      .display = [](const ValueDialogState& s) { return NormalizeValueText(s.slider); },
  };
  const std::optional<ValueDialogState> result = RunValueDialog(display, window, spec);
  // Zero is a genuine choice here (the slider opens on it), so a cancelled dialog needs a result
  // of its own.
  if (!result) return std::nullopt;
  return NormalizePercent(result->slider);
}

int32_t InsertSpaceDialog(Display* display, Window& window, const SongPosition& song) {
  // The chooser's row number is cast straight to the enum, so the order of the labels "Seconds",
  // "Bars" must follow the order of SpaceUnits.
  const auto units = [](const ValueDialogState& s) { return static_cast<SpaceUnits>(s.choices[0]); };
  const ValueDialogSpec spec{
      .title = "Insert Space",
      .width = 220,
      .height = 160,
      .choosers = {ValueChooser{4, "Units", {"Seconds", "Bars"}, 0}},
      .slider = ValueSlider{5, "Insert Length", 0, kInsertSpaceSliderMax, 0},
      .okId = 2,
      .cancelId = 3,
      .display = [&](const ValueDialogState& s) { return InsertSpaceText(units(s), s.slider, song.BeatsPerBar()); },
      .accepts = [](const ValueDialogState& s) { return s.slider != 0; },
  };
  const std::optional<ValueDialogState> result = RunValueDialog(display, window, spec);
  // `accepts` refuses slider 0, which keeps the 0 returned here for a cancelled dialog apart from
  // an accepted slider position.
  return result ? InsertSpaceTicks(song, units(*result), result->slider) : 0;
}

std::optional<int32_t> TimeStretchDialog(Display* display, Window& window, const SongPosition& song,
                                         int32_t lengthTicks) {
  const ValueDialogSpec spec{
      .title = "Time Stretch",
      .width = 220,
      .height = 160,
      .choosers = {ValueChooser{4, "Stretch Using", {"Time (seconds)", "Tempo (bpm)", "Beats / Bars / Ticks"}, 0}},
      .slider = ValueSlider{5, "Adjust Length", kStretchSliderMin, kStretchSliderMax, 0},
      .okId = 2,
      .cancelId = 3,
      .display =
          [&](const ValueDialogState& s) {
            // The chosen unit affects this text alone. The result below is worked out from the
            // slider and the old length, so switching units does not alter the stretch.
            return StretchDisplayText(song, static_cast<StretchUnits>(s.choices[0]), lengthTicks, s.slider);
          },
  };
  const std::optional<ValueDialogState> result = RunValueDialog(display, window, spec);
  if (!result) return std::nullopt;
  return StretchedLengthTicks(lengthTicks, result->slider);
}

std::optional<MixdownTracks> MixdownDialog(Display* display, Window& window, int32_t currentTrack) {
  std::vector<std::string> tracks;
  // Labels count from 1 and rows from 0: "Track 1" is row 0 and "Track 12" row 11, which is the
  // numbering handed back.
  for (int32_t track = 1; track <= 12; ++track) tracks.push_back("Track " + std::to_string(track));
  const MixdownTracks start = DefaultMixdownTracks(currentTrack);
  const ValueDialogSpec spec{
      .title = "Mixdown",
      .width = 220,
      .height = 150,
      .choosers = {ValueChooser{6, "Left Channel", tracks, start.left},
                   ValueChooser{7, "Right Channel", tracks, start.right}},
      .okId = 2,
      .cancelId = 3,
  };
  const std::optional<ValueDialogState> result = RunValueDialog(display, window, spec);
  if (!result) return std::nullopt;
  // The choices come in the order of `choosers`, so swapping those two entries would swap left and
  // right.
  return MixdownTracks{result->choices[0], result->choices[1]};
}
