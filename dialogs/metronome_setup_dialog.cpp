/*
 * Runs the metronome and count-in settings as a modal dialog over the document that the audio
 * engine holds. The widgets are filled from the song and the metronome settings, then a command
 * loop carries changes back. The settings are a reference into the document, so a new value lands
 * there first and is then passed to the engine's metronome. The two choosers and the radio buttons
 * are not acted on while the dialog runs; their state is read when "Done" arrives. In time mode
 * the tempo knob and the beats chooser stay visible but ignore the pen.
 */
#include "dialogs/metronome_setup_dialog.h"

#include <array>
#include <cstdio>
#include <span>

#include "ui/button.h"
#include "ui/combo.h"
#include "ui/group_box.h"
#include "ui/knob.h"
#include "ui/modal_dialog.h"
#include "ui/scroll_bar.h"
#include "ui/shared_pictures.h"

namespace {

// An entry's place here is also its place in both text tables and in the chooser, so the three
// arrays must keep the same order and length. The values serve time mode too: "4 secs" stores 4 in
// countInBars just as "4 bars" does.
constexpr std::array<int32_t, 4> kCountInBars = {1, 2, 4, 8};
constexpr const char* kCountInBarTexts[] = {"1 bar", "2 bars", "4 bars", "8 bars"};
constexpr const char* kCountInSecondTexts[] = {"1 sec", "2 secs", "4 secs", "8 secs"};
constexpr int32_t kMaxBeats = 8;
constexpr int32_t kTempoLowest = 60, kTempoHighest = 240;
constexpr int32_t kVolumeTicks = 9;
constexpr Colour kWhite = 0xFFFF, kBlack = 0;
constexpr Colour kScaleTicks = 0x5294, kScaleLabels = 0x294A;
constexpr int32_t kCheckColumnCross = 1, kCheckColumnSquare = 0;

// A combo placed here gets no kFlagPostsCommands, so a new choice is not reported to the command
// loop and has to be read from the list later.
void PlaceChooser(TDesktop& desktop, UICombo& combo, uint16_t id, const char* caption, int32_t x, int32_t y,
                  bool ignoresPen) {
  // Static because InitCombo receives a span, which refers to the column without owning it; a
  // plain local would be gone once this function returns.
  static constexpr ListColumn kWhole{60, 0};
  combo.SetCaption(id, caption, kCaptionAboveLeft);
  combo.SetFlags(ignoresPen ? kFlagVisible | kFlagHasCaption | kFlagIgnoresPen : kFlagVisible | kFlagHasCaption);
  combo.InitCombo(x, y, 60, 4, 999, &FontSmall, &Pictures().arrowsVerticalLight, std::span(&kWhole, 1));
  combo.SetComboColours(kWhite, kBlack, kWhite, kDialogDark);
  desktop.AddChild(&combo);
}

// A 13 x 13 check box or radio button with its caption to the right, in a group box.
void PlaceCheck(TObject& group, UIButton& button, uint16_t id, const char* caption, int32_t x, int32_t y,
                uint32_t style, int32_t column, bool on) {
  button.SetCaption(id, caption, kCaptionRight);
  button.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  button.SetButtonStyle(on ? style | kButtonOn : style);
  button.SetButtonImage(&Pictures().checkBoxes, column);
  button.SetBounds(x, y, 13, 13);
  group.AddChild(&button);
}

}  // namespace

// Searches the table for the stored count and returns its index: 4 is found at index 2, while 3
// matches no entry and gives 0, the "1 bar" item. The result is thus a valid index for any input.
int32_t CountInChoice(int32_t bars) {
  for (size_t i = 0; i < kCountInBars.size(); ++i)
    if (kCountInBars[i] == bars) return static_cast<int32_t>(i);
  return 0;
}

int32_t MetronomeSetupDialog(Display* display, Window& window, AudioEngine& engine, DocumentChanges& changes) {
  if (!display) return 0;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kMetronomeWidth, kMetronomeHeight), "Metronome Setup"))
    return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();
  Document& doc = engine.Doc();
  MetronomeSettings& settings = doc.metronome;
  const bool timeMode = doc.song.TimeMode();

  UIButton done;
  PlaceDialogButton(desktop, done, kMetronomeDone, "Done", area.right - 60, area.bottom - 30);
  UICombo countIn, beats;
  PlaceChooser(desktop, countIn, kMetronomeSwitch, "Count-In:", area.left + 140, area.top + 55, false);
  for (size_t i = 0; i < kCountInBars.size(); ++i)
    countIn.List().AddItem(timeMode ? kCountInSecondTexts[i] : kCountInBarTexts[i], kCountInBars[i], 0);
  countIn.List().SetSelection(CountInChoice(settings.countInBars));
  PlaceChooser(desktop, beats, kMetronomeBeats, "Beats Per Bar:", area.left + 140, area.top + 110, timeMode);
  // Each item carries its beat count as data, so the song's value is looked up by number: 4 beats
  // is the item at index 3.
  for (int32_t n = 1; n <= kMaxBeats; ++n) beats.List().AddItem(std::to_string(n), n, 0);
  beats.List().SetSelection(beats.List().FindItemByData(doc.song.BeatsPerBar()));

  UIGroupBox general, tempoGroup;
  general.SetCaption(0, "General", 0);
  general.SetFlags(kFlagVisible);
  general.SetBounds(area.left + 10, area.top + 35, 200, 45);
  desktop.AddChild(&general);
  tempoGroup.SetCaption(0, "Tempo + Time Signature", 0);
  tempoGroup.SetFlags(kFlagVisible);
  tempoGroup.SetBounds(area.left + 10, area.top + 90, 200, 95);
  desktop.AddChild(&tempoGroup);
  UIButton metronomeOn, countInOn, click, beep;
  PlaceCheck(general, metronomeOn, kMetronomeSwitch, "Enable Metronome", 10, 10, kButtonToggle, kCheckColumnCross,
             settings.metronomeEnabled != 0);
  PlaceCheck(general, countInOn, kMetronomeCountInSwitch, "Enable Count-In", 10, 25, kButtonToggle,
             kCheckColumnCross, settings.countInEnabled != 0);
  // kButtonGroupStart on the first radio button opens the group that "Beep" joins. Any nonzero
  // metroType shows as "Beep", so exactly one of the two starts on.
  PlaceCheck(tempoGroup, click, kMetronomeClick, "Click", 130, 50, kButtonRadio | kButtonGroupStart,
             kCheckColumnSquare, settings.metroType == 0);
  PlaceCheck(tempoGroup, beep, kMetronomeBeep, "Beep", 130, 65, kButtonRadio, kCheckColumnSquare,
             settings.metroType != 0);

  UIKnob tempo;
  char tempoCaption[16];
  // The text comes from the song, not from the knob, so it must be rebuilt after a tempo change.
  // The buffer is declared outside the lambda to last as long as the loop that displays it.
  const auto captionTempo = [&] {
    snprintf(tempoCaption, sizeof tempoCaption, "%d bpm", static_cast<int>(doc.song.Tempo()));
    tempo.SetCaption(kMetronomeTempo, tempoCaption, kCaptionBelow);
  };
  tempo.SetKnobStrips(Pictures().knob55.get(), Pictures().knob55Mask.get());
  tempo.SetKnobRange(kTempoLowest, kTempoHighest);
  tempo.SetKnobRadius(30);
  tempo.SetKnobMode(kKnobEndless);
  tempo.SetKnobScale(0, 360, 12, kScaleTicks, kScaleLabels);
  tempo.SetKnobValue(doc.song.Tempo());
  tempo.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands | (timeMode ? kFlagIgnoresPen : 0));
  // Puts the knob's middle near x 45 in the group: 55 / 2 is 27 in integer division, so the knob
  // starts at 18.
  tempo.SetBounds(45 - kMetronomeKnobSize / 2, 45 - kMetronomeKnobSize / 2, kMetronomeKnobSize,
                  kMetronomeKnobSize + 5);
  captionTempo();
  tempoGroup.AddChild(&tempo);

  UIScrollBar volume;
  volume.SetCaption(kMetronomeVolume, "Metronome Volume", kCaptionBelow);
  volume.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  volume.SetScrollStyle(kScrollHorizontal | kScrollTicksBefore | kScrollTicksAfter);
  volume.SetThumbStrip(&Pictures().sliderThumb);
  volume.SetTickCount(kVolumeTicks);
  volume.SetBounds(area.left + 10, area.bottom - 38, 140, 20);
  volume.SetScrollRange(0, Metronome::kMaxVolume, 0);
  volume.SetScrollValue(settings.volume);
  desktop.AddChild(&volume);

  // Call this after writing a setting; called before, it would hand the engine the previous
  // values.
  const auto apply = [&] { engine.Click().Apply(settings); };
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    const auto id = static_cast<uint16_t>(message.wparam & 0xFFFF);
    switch (id) {
      case kMetronomeTempo:
        // A command that brings no new tempo makes no document change. The caption follows
        // afterwards so that it shows what the song now holds.
        if (tempo.GetKnobValue() != doc.song.Tempo()) changes.ChangeTempo(tempo.GetKnobValue());
        captionTempo();
        break;
      case kMetronomeVolume:
        // A drag in progress reports its value with the command.
        settings.volume = (message.wparam >> 16) == kScrollDragged ? static_cast<int32_t>(message.lparam)
                                                                   : volume.GetScrollValue();
        apply();
        break;
      case kMetronomeCountInSwitch:
        settings.countInEnabled = countInOn.TestStyle(kButtonOn) ? 1 : 0;
        if (settings.countInEnabled && countIn.List().GetSelection() < 0) countIn.List().SetSelection(0);
        apply();
        break;
      case kMetronomeSwitch:
        // The count-in chooser has the same id. lparam carries the sender, and comparing it keeps
        // another control's command from setting metronomeEnabled.
        if (reinterpret_cast<TObject*>(message.lparam) != &metronomeOn) break;
        settings.metronomeEnabled = metronomeOn.TestStyle(kButtonOn) ? 1 : 0;
        apply();
        break;
      case kMetronomeDone: {
        const int32_t bars = countIn.List().GetItemData(countIn.List().GetSelection());
        // A result of zero or less falls back to 1 bar, so the stored count is positive.
        settings.countInBars = bars > 0 ? bars : kCountInBars[0];
        settings.metroType = click.TestStyle(kButtonOn) ? Metronome::kClick : Metronome::kBeep;
        apply();
        const int32_t perBar = beats.List().GetItemData(beats.List().GetSelection());
        // The song and the editor position each hold the beats per bar and are set together to
        // stay in step; a value of zero or less leaves both as they were.
        if (perBar > 0) {
          doc.song.SetBeatsPerBar(perBar);
          doc.editorPosition.SetBeatsPerBar(perBar);
        }
        return 0;
      }
      default:
        break;
    }
    dialog.Repaint();
  }
  // Switch, volume and tempo changes made before quitting stay in the document.
  return 0;
}
