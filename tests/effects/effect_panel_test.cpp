// Every effect's panel on the headless screen: its knobs turned with the pen reach the effect, a controller's
// value turns the knob at the next paint, and the unusual controls do what their effect says.
#include "effects/effect_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "effects/compressor_line.h"
#include "effects/effect.h"
#include "effects/effect_types.h"
#include "effects/equalizer_line.h"
#include "effects/filter_line.h"
#include "effects/noise_gate_line.h"
#include "effects/reverb_line.h"
#include "tests/ui/ui_harness.h"
#include "ui/text_drawing.h"

namespace {

// Pen positions are screen coordinates, so this offset is added to positions within the panel.
constexpr int32_t kPanelTop = 40;

// Hosts one effect at a time on a desktop drawn without a real screen. The desktop links to the
// effect but the test owns it through the unique_ptr, so links have to be removed in time.
class EffectPanelTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    ASSERT_TRUE(desktop.Attach(&display, window));
  }
  void TearDown() override {
    desktop.RemoveChildren();
    HeadlessScreen::TearDown();
  }
  // The effect of the type, built and placed as a host places it.
  std::unique_ptr<Effect> Hosted(int32_t type) {
    std::unique_ptr<Effect> effect = CreateEffect(type);
    // ASSERT cannot be used in a function that returns a value, so a null effect is reported here
    // and passed back for the caller to handle.
    EXPECT_NE(effect, nullptr);
    if (!effect) return effect;
    effect->Init(kEffectSampleRate, type);
    effect->SetBounds(0, kPanelTop, EffectPanel::kWidth, EffectPanel::kHeight);
    effect->SetFlags(effect->Flags() | kFlagVisible);
    // In `effect = Hosted(8)` the previous effect is destroyed after this function returns, so it
    // is unlinked here while it still exists.
    desktop.RemoveChildren();
    desktop.AddChild(effect.get());
    return effect;
  }
  // Controller values reach the knobs and lamps during this paint, so tests that change an effect
  // directly must call it before they look at a widget.
  void Paint() {
    Surface* surface = desktop.BeginDraw();
    ASSERT_NE(surface, nullptr);
    FillSurface(*surface, 0x2104);
    desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(surface), 0);
  }
  UIKnob& KnobOf(const EffectParameterRow& row) {
    auto* knob = dynamic_cast<UIKnob*>(FindWidget(desktop, static_cast<uint16_t>(row.controlId)));
    EXPECT_NE(knob, nullptr) << row.name;
    return *knob;
  }
  // A sideways drag from the knob's centre, as a user turns it.
  void Turn(const EffectParameterRow& row, int32_t pixels) {
    // The knob's position is relative to the panel. The whole gesture is sent, down, move and up,
    // so that the next drag starts afresh from the value this one left.
    const int32_t x = row.knob.x, y = kPanelTop + row.knob.y;
    SendPen(kMsgPenDown, x, y);
    SendPen(kMsgPenMove, x + pixels, y);
    SendPen(kMsgPenUp, x + pixels, y);
  }
};

TEST_F(EffectPanelTest, EveryKnobTurnedSetsItsParameterAndControllersTurnTheKnobs) {
  for (int32_t type = 1; type <= 12; ++type) {
    std::unique_ptr<Effect> effect = Hosted(type);
    if (!effect) continue;
    for (const EffectParameterRow& row : effect->Parameters().rows) {
      if (!row.HasKnob()) continue;
      UIKnob& knob = KnobOf(row);
      // The stored value may lie outside the knob's range, so the knob is expected to show it
      // limited to that range.
      EXPECT_EQ(knob.GetKnobValue(), ClampToRange(row.Read(*effect), row.KnobLow(), row.KnobHigh()))
          << effect->Title() << " " << row.name;
      // A knob's whole range is 128 pixels of drag.
      const int32_t low = row.KnobLow(), high = row.KnobHigh();
      // The order matters because a drag starts from the last value. 400 pixels exceed the whole
      // range and stop at its end, low and then high. 32 pixels back are a quarter of the range:
      // for 0..64 that is 64 + (-32 * 64 >> 7) = 48.
      const struct {
        int32_t pixels, value;
      } turns[] = {{-400, low}, {400, high}, {-32, high + ((-32 * (high - low)) >> 7)}};
      for (const auto& turn : turns) {
        Turn(row, turn.pixels);
        EXPECT_EQ(knob.GetKnobValue(), turn.value) << effect->Title() << " " << row.name << " " << turn.pixels;
        EXPECT_EQ(row.Read(*effect), turn.value) << effect->Title() << " " << row.name << " " << turn.pixels;
      }
      // Id 0 marks a parameter that controllers cannot reach.
      if (row.controller.id == 0) continue;
      // A controller's value: the knob follows at the next paint.
      effect->SetParameter(row.controller.id, 40);
      Paint();
      EXPECT_EQ(knob.GetKnobValue(), ClampToRange(row.Read(*effect), row.KnobLow(), row.KnobHigh()))
          << effect->Title() << " " << row.name;
      EXPECT_EQ(row.Read(*effect), row.FromController(40)) << effect->Title() << " " << row.name;
    }
  }
}

TEST_F(EffectPanelTest, TheUnusualControlsEditWhatTheirEffectsSay) {
  // The reverb's selector: the "Filter" knob then edits the low band only.
  std::unique_ptr<Effect> effect = Hosted(ReverbLine::kTypeNumber);
  auto& reverb = static_cast<ReverbLine&>(*effect);
  // Remembered before the selector is pressed, to prove below that the knob leaves this band
  // alone.
  const int32_t highBand = reverb.HiPassFreq();
  auto* selector = dynamic_cast<UIButton*>(FindWidget(desktop, ReverbLine::kFilterSelectorId));
  ASSERT_NE(selector, nullptr);
  SendPen(kMsgPenDown, kThirdKnob.x, kPanelTop + 127);
  SendPen(kMsgPenUp, kThirdKnob.x, kPanelTop + 127);
  Paint();
  EXPECT_TRUE(reverb.LowPassSelected());
  EXPECT_STREQ(selector->Caption(), "#FFFFFFLP");
  // The last row is the knob that follows the selector; 400 pixels to the left take it to its low
  // end.
  Turn(reverb.Parameters().rows.back(), -400);
  EXPECT_EQ(reverb.LoPassFreq(), 0);
  EXPECT_EQ(reverb.HiPassFreq(), highBand);

  // The filter's type selector.
  effect = Hosted(8);
  auto* types = dynamic_cast<UICombo*>(FindWidget(desktop, 6));
  ASSERT_NE(types, nullptr);
  types->List().SetSelection(types->List().FindItemByData(FilterLine::kHighPass));
  // The selection was set from code, so the notice is sent by hand: the event goes in the upper 16
  // bits and the control id 6 in the lower 16.
  effect->HandleMessage(kMsgCommand, (uint32_t{kListSelectionChanged} << 16) | 6, reinterpret_cast<intptr_t>(types));
  EXPECT_EQ(static_cast<FilterLine&>(*effect).FilterType(), FilterLine::kHighPass);

  // The equalizer's sliders: top is +10 dB, and a controller moves the slider.
  effect = Hosted(6);
  auto& equalizer = static_cast<EqualizerLine&>(*effect);
  auto* band = dynamic_cast<UIScrollBar*>(FindWidget(desktop, EqualizerLine::kFirstSliderId + 2));
  ASSERT_NE(band, nullptr);
  // The release makes the effect read the slider where it stands. The slider has not been moved or
  // painted yet, so it is at the top.
  effect->HandleMessage(kMsgCommand, (uint32_t{kScrollReleased} << 16) | (EqualizerLine::kFirstSliderId + 2), 0);
  EXPECT_EQ(equalizer.BandGain(2), 10);
  // Parameter 12 belongs to band 2, and its lowest value is -10 dB. The slider counts downwards,
  // so after the paint it stands at 20.
  effect->SetParameter(12, 0);
  Paint();
  EXPECT_EQ(equalizer.BandGain(2), -10);
  EXPECT_EQ(band->GetScrollValue(), 20);
}

TEST_F(EffectPanelTest, IndicatorsLightWhileTheirEffectSaysSo) {
  std::unique_ptr<Effect> effect = Hosted(11);  // the noise gate
  auto* peak = dynamic_cast<UIButton*>(FindWidget(desktop, EffectPanel::kPeakId));
  ASSERT_NE(peak, nullptr);
  std::vector<int16_t> silence(44100 * 2, 0);
  effect->ProcessBlock(silence.data(), static_cast<int32_t>(silence.size()));
  Paint();
  EXPECT_TRUE(static_cast<NoiseGateLine&>(*effect).GateLit());
  // Counting the lit buttons rather than testing one also catches a second lamp that lights by
  // mistake.
  int32_t lit = 0;
  for (TObject* child = effect->FirstChild(); child; child = child->NextSibling()) {
    if (auto* button = dynamic_cast<UIButton*>(child); button && button->TestStyle(kButtonOn)) ++lit;
  }
  EXPECT_EQ(lit, 1);  // the gate, not the peak
  EXPECT_FALSE(peak->TestStyle(kButtonOn));

  effect = Hosted(1);  // a delay driven into saturation
  // Looked up again because the earlier button belonged to the noise gate's panel, which the
  // assignment above replaced.
  peak = dynamic_cast<UIButton*>(FindWidget(desktop, EffectPanel::kPeakId));
  // The default delay is 22050 samples, so a block of 44100 is long enough for the input to meet
  // its own echo.
  std::vector<int16_t> loud(44100, 32767);
  effect->ProcessBlock(loud.data(), static_cast<int32_t>(loud.size()));
  Paint();
  EXPECT_TRUE(peak->TestStyle(kButtonOn));
}

// Every panel on one sheet, with its title, for a person to read (build/test/screenshots/effect_panels.png).
TEST(EffectPanelSheet, EveryPanelOnOneSheet) {
  // There is no fixture here, so the tables, fonts, window and display are set up by hand.
  BuildLookupTables();
  ASSERT_TRUE(LoadFonts());
  FakeTime time;
  HeadlessWindowSystem system{time};
  Window window{system, time};
  constexpr int32_t kColumns = 4, kCellHeight = EffectPanel::kHeight + 20;
  HeadlessDisplay display{kColumns * EffectPanel::kWidth, 3 * kCellHeight, time};
  TDesktop desktop;
  ASSERT_TRUE(desktop.Attach(&display, window));
  desktop.SetFont(&FontSmall);
  std::vector<std::unique_ptr<Effect>> effects;
  for (int32_t type = 1; type <= 12; ++type) {
    effects.push_back(CreateEffect(type));
    Effect& effect = *effects.back();
    effect.Init(kEffectSampleRate, type);
    // Twelve panels fill four columns and three rows, with 20 pixels above each for the title.
    // Type 6 lands in column 1, row 1, counted from 0.
    effect.SetBounds((type - 1) % kColumns * EffectPanel::kWidth, (type - 1) / kColumns * kCellHeight + 20,
                     EffectPanel::kWidth, EffectPanel::kHeight);
    effect.SetFlags(effect.Flags() | kFlagVisible);
    desktop.AddChild(&effect);
  }
  Surface* surface = desktop.BeginDraw();
  ASSERT_NE(surface, nullptr);
  FillSurface(*surface, 0x10A2);
  // Frames and titles go onto the surface first, and the paint message then draws the panels over
  // them.
  for (const auto& effect : effects) {
    const WidgetBounds& b = effect->Bounds();
    DrawFrame(*surface, b.x, b.y - 20, b.x + b.width - 1, b.y + b.height - 1, 0x4208);
    DrawText(FontMedium, *surface, b.x + 5, b.y - 18, effect->Title(), 0xFFFF, 0);
  }
  desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(surface), 0);
  display.Present(0);
  EXPECT_TRUE(display.SavePng(SCREENSHOT_DIR "/effect_panels.png"));
  // The effects are declared after the desktop and so destroyed before it; unlinking them first
  // keeps it from holding pointers to them.
  desktop.RemoveChildren();
  desktop.Detach();
}

}  // namespace
