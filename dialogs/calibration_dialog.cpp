/*
 * Runs two modal dialogs around the recording latency: one measures it with CalibrateLatency, the
 * other sets it by knob next to the output volume and can open the first one on top. Both store
 * the latency through RememberLatency, which keeps frames and milliseconds together. The setup
 * dialog shows milliseconds and converts to and from frames at its edges. Changes take effect as
 * they are made, so closing either dialog has nothing left to apply.
 */
#include "dialogs/calibration_dialog.h"

#include <cstdio>

#include "ui/button.h"
#include "ui/group_box.h"
#include "ui/knob.h"
#include "ui/modal_dialog.h"
#include "ui/msg_box.h"
#include "ui/progress.h"
#include "ui/scroll_bar.h"
#include "ui/shared_pictures.h"
#include "ui/static_text.h"

namespace {

// Each \r starts a new line, which makes nine lines with the two blank ones; the nine passed to
// PlaceText must follow any change here.
constexpr const char* kCalibrationText =
    "In order to synchronize new recordings with\rpre-recorded audio tracks you must perform\raudio "
    "calibration.\r\rDuring calibration you will hear a series of\raudible clicks which will last approx. 10 "
    "seconds.\r\rPress 'Calibrate' to begin calibration or 'Cancel'\rto exit this dialog.";
constexpr const char* kLatencyText =
    "Adjust audio latency to\rsynchronize recordings and\rpre-recorded audio tracks.";
constexpr int32_t kSampleRate = 44100;

// The bar follows the runs; each finished run is drawn at once.
class BarProgress : public CalibrationProgress {
 public:
  BarProgress(ModalDialog& dialog, UIProgress& bar) : dialog_(dialog), bar_(bar) {}
  void RunDone(int32_t run) override {
    bar_.SetProgress(run, CalibrationResult::kRuns);
    // The calibration runs inside the button's command, so the loop's own Repaint is not reached
    // until it returns; the bar is therefore redrawn here.
    dialog_.Repaint();
  }

 private:
  ModalDialog& dialog_;
  UIProgress& bar_;
};

void PlaceText(TDesktop& desktop, UIStatic& text, const char* caption, int32_t x, int32_t y, int32_t width,
               int32_t lines) {
  text.SetCaption(0, caption, kCaptionAboveLeft | kCaptionInside);  // from the top-left, line by line
  text.SetFlags(kFlagVisible | kFlagHasCaption);
  // The height grows with the line count, so a count too small for the caption leaves it too
  // little room.
  text.SetBounds(x, y, width, lines * FontSmall.height + 10);
  desktop.AddChild(&text);
}

}  // namespace

// Frames and milliseconds are stored in one step so they cannot drift apart. A latency set by knob
// also marks the device as calibrated.
void RememberLatency(ApplicationSettings& settings, int32_t frames) {
  settings.latency = frames;
  settings.latencyMilliseconds = LatencyMilliseconds(frames);
  settings.calibrated = 1;
}

int32_t CalibrationDialog(Display* display, Window& window, AudioEngine& engine, ApplicationSettings& settings,
                          const CalibrationTiming& timing) {
  if (!display) return 0;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kCalibrationWidth, kCalibrationHeight),
                   "Audio Calibration"))
    return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();
  UIStatic text;
  PlaceText(desktop, text, kCalibrationText, area.left + 5, area.top + 28, kCalibrationWidth - 10, 9);
  UIProgress bar;
  bar.SetFlags(kFlagVisible);
  bar.SetProgress(0, CalibrationResult::kRuns);
  bar.SetBounds(area.left + 10, area.bottom - 50, kCalibrationWidth - 20, 10);
  desktop.AddChild(&bar);
  UIButton calibrate, cancel;
  PlaceDialogButton(desktop, calibrate, kCalibrationCalibrate, "Calibrate", area.left + 10, area.bottom - 30, 70);
  PlaceDialogButton(desktop, cancel, kCalibrationCancel, "Cancel", area.right - 60, area.bottom - 30);

  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    switch (message.wparam & 0xFFFF) {
      case kCalibrationCancel:
        return kCalibrationCancel;
      case kCalibrationCalibrate: {
        BarProgress progress(dialog, bar);
        const CalibrationResult result = CalibrateLatency(engine, progress, timing);
        const CalibrationNotice notice = NoticeFor(result);
        if (result.succeeded) RememberLatency(settings, result.latencyFrames);
        // RememberLatency has already set the mark after a success; this line matters for a
        // failure, which clears a mark from an earlier run while the old latency stays in the
        // settings.
        settings.calibrated = result.succeeded ? 1 : 0;
        MessageBox(*display, window, notice.title, notice.text, kMsgBoxInformation);
        if (result.succeeded) return kCalibrationCalibrate;
        // After a failure the dialog stays open, with the bar emptied for another try.
        bar.SetProgress(0, CalibrationResult::kRuns);
        break;
      }
      default:
        break;
    }
    dialog.Repaint();
  }
  return 0;
}

int32_t AudioSetupDialog(Display* display, Window& window, AudioEngine& engine, ApplicationSettings& settings,
                         const CalibrationTiming& timing) {
  if (!display) return 0;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kCalibrationWidth, kAudioSetupHeight), "Audio Setup"))
    return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();

  UIScrollBar volume;
  volume.SetCaption(kAudioSetupVolume, "Master Volume", kCaptionAbove);
  volume.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  volume.SetScrollStyle(kScrollHorizontal | kScrollTicksBefore | kScrollTicksAfter);
  volume.SetThumbStrip(&Pictures().sliderThumb);
  volume.SetTickCount(9);
  volume.SetBounds(area.left + 10, area.top + 45, kCalibrationWidth - 20, 20);
  volume.SetScrollRange(0, AudioEngine::kFullOutputVolume, 0);
  volume.SetScrollValue(engine.OutputVolume());
  desktop.AddChild(&volume);
  UIStatic text;
  PlaceText(desktop, text, kLatencyText, area.left + 12, area.top + 90, 140, 3);
  UIKnob latency;
  char latencyCaption[16];
  // The knob in milliseconds; frames from a turned knob convert back a millisecond short, so the knob keeps
  // its own value and only a calibration moves it.
  const auto showLatency = [&](int32_t ms) {
    latency.SetKnobValue(ms);
    snprintf(latencyCaption, sizeof latencyCaption, "%dms", static_cast<int>(ms));
    latency.SetCaption(kAudioSetupLatency, latencyCaption, kCaptionBelow);
  };
  // Both this and the way back round down: 7 ms becomes 44100 * 7 / 1000 = 308 frames, and 308 *
  // 1000 / 44100 gives 6.
  const auto settingsMs = [&] { return settings.latency * 1000 / kSampleRate; };
  const int32_t knob = Pictures().Knob39Width();
  latency.SetKnobStrips(Pictures().knob39.get(), Pictures().knob39Mask.get());
  latency.SetKnobRange(0, kMaxLatencyMs);
  latency.SetKnobRadius(knob / 2);
  latency.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  latency.SetBounds(area.right - 20 - knob, area.top + 95, knob, knob + 10);
  showLatency(settingsMs());
  desktop.AddChild(&latency);
  UIButton calibrate, done;
  PlaceDialogButton(desktop, calibrate, kAudioSetupCalibrate, "Auto Calibrate", area.left + 20, area.top + 150, 90);
  PlaceDialogButton(desktop, done, kAudioSetupDone, "Done", area.right - 60, area.bottom - 30);
  // After the controls it frames: the earlier of two overlapping widgets takes the pen.
  UIGroupBox group;
  group.SetCaption(0, "Audio Latency", 0);
  group.SetFlags(kFlagVisible);
  // The frame spans 80 to 180 below the top, around the text at 90, the knob at 95 and the button
  // at 150.
  group.SetBounds(area.left + 10, area.top + 80, kCalibrationWidth - 20, 100);
  desktop.AddChild(&group);

  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    switch (message.wparam & 0xFFFF) {
      case kAudioSetupDone:
        return kAudioSetupDone;
      case kAudioSetupVolume:
        // During a drag the position comes with the message; for other scroll codes it is read
        // from the bar.
        engine.SetOutputVolume((message.wparam >> 16) == kScrollDragged ? static_cast<int32_t>(message.lparam)
                                                                        : volume.GetScrollValue());
        break;
      case kAudioSetupLatency: {
        // Multiplying first keeps the precision, and the largest product, 44100 * 1000, fits in 32
        // bits.
        const int32_t frames = kSampleRate * latency.GetKnobValue() / 1000;
        engine.SetLatency(frames);
        RememberLatency(settings, frames);
        // The caption is taken from the knob, not from the settings, or 7 ms would jump to 6 while
        // turning.
        showLatency(latency.GetKnobValue());
        break;
      }
      case kAudioSetupCalibrate:
        CalibrationDialog(display, window, engine, settings, timing);
        dialog.Resume();
        // The calibration may have stored a new latency, so the knob is loaded from the settings
        // whatever the dialog returned.
        showLatency(settingsMs());
        break;
      default:
        break;
    }
    dialog.Repaint();
  }
  return 0;
}
