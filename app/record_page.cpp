/*
 * Shows the recording level slider and the meters, and keeps the slider, the preferences and the
 * recorder in step. The stored level in decibels is the reference: Shown copies it to the slider,
 * and Command writes the slider's value back to the preferences and on to the recorder. Slider
 * positions start at 0, so each crossing subtracts or adds kLowestLevel.
 */
#include "app/record_page.h"

#include <cstdio>

#include "app/level_meter.h"
#include "app/main_screen.h"
#include "app/vantrel.h"
#include "foundation/preferences.h"
#include "ui/font.h"
#include "ui/primitives.h"
#include "ui/text_drawing.h"

namespace {
constexpr Colour kNeedle = 0xFFFF;
constexpr Colour kDial = 0x2945;
constexpr Colour kDialRim = 0x8410;
}  // namespace

void RecordPage::Build(TObject& container, const ScreenLayout& layout) {
  layout_ = layout;
  inputLevel_.SetCaption(kInputLevelId, caption_.data(), kCaptionAbove);
  inputLevel_.SetFlags(kFlagVisible | kFlagHasCaption);
  inputLevel_.SetScrollStyle(kScrollHorizontal | kScrollTicksAfter);
  inputLevel_.SetThumbStrip(&screen_.Images().sliderThumb);
  inputLevel_.SetBounds((layout.width - 200) / 2, 170, 200, 20);
  // Positions 0 to 36 stand for -24 to +12 dB.
  inputLevel_.SetScrollRange(0, 36, 0);
  container.AddChild(&inputLevel_);
  Shown();
}

void RecordPage::Shown() {
  // A stored level of 0 dB becomes position 24.
  inputLevel_.SetScrollValue(screen_.App().Prefs().app.inputLevel - kLowestLevel);
  UpdateCaption();
}

void RecordPage::UpdateCaption() {
  // The level and its gain as a percentage.
  const int32_t decibels = screen_.App().Prefs().app.inputLevel;
  // A gain factor of 256 is unity and prints as 100.0%. snprintf cuts the text off at the size of
  // the buffer.
  snprintf(caption_.data(), caption_.size(), "#FFFFFFInput Level: %ddB  (%.1f%%)", decibels,
           InputGainFactor(decibels) * 100.0 / 256.0);
}

void RecordPage::PaintContent(Surface& surface, const EngineSnapshot& engine) {
  DrawText(FontMedium, surface, 5, 18, screen_.App().Song().PositionText().text, 0xFFFF, 0);
  DrawLevelMeter(surface, (layout_.width - 200) / 2, 200, 200, 10, engine.inputPeak, screen_.MeterColours());
  // The pair of dials is centred as a block 168 wide. At a width of 240, c is 36 and the dial
  // centres lie at x 76 and 164.
  const int32_t c = (layout_.width - 168) / 2;
  // The needles sweep the upper quarter; the dials show the upper half.
  const Rect clip{0, 0, layout_.width, 138};
  for (const auto& [x, peak] :
       {std::pair{c + 40, engine.masterPeakLeft}, std::pair{c + 128, engine.masterPeakRight}}) {
    DrawCircle(surface, x, 133, 38, kDial, true, clip);
    DrawCircle(surface, x, 133, 38, kDialRim, false, clip);
    // The needle comes after the disc and the rim, so it lies over both.
    const Point end = NeedleEnd(x, 133, peak);
    DrawLine(surface, x, 133, end.x, end.y, kNeedle);
  }
}

void RecordPage::Command(uint16_t id, uint16_t /*code*/, intptr_t /*lparam*/) {
  if (id != kInputLevelId) return;
  Vantrel& app = screen_.App();
  const int32_t decibels = inputLevel_.GetScrollValue() + kLowestLevel;
  app.Prefs().app.inputLevel = decibels;
  // The gain is stored together with the level it is derived from, so the two settings stay
  // matched.
  app.Prefs().app.inputGain = InputGainFactor(decibels);
  app.Engine().Recorder().SetInputLevel(decibels);
  // Has to follow the store above, because the caption is made from the preferences and not from
  // the slider.
  UpdateCaption();
}
