#pragma once
// The controls of an effect's edit panel, children of the effect: the peak indicator, a knob for every
// parameter row with a knob place, and what an effect adds of its own (selectors, sliders, a switch, an
// activity indicator). A control's change reaches the effect at once through ApplyControl; the panel reads
// every value back from the effect each time it is painted, so a controller's change made on the render
// thread shows at the next repaint without the audio thread touching a widget.
//
// Threads: the UI thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/combo.h"
#include "ui/knob.h"
#include "ui/scroll_bar.h"

class Effect;
struct EffectParameterRow;

// The input and mix level faders (ids 30 and 1) that hosts add under a panel: horizontal, 0..64, captioned
// above, at (x, y) of their parent, 20 high.
void PlaceHostFader(UIScrollBar& fader, uint16_t id, const char* caption, int32_t x, int32_t y, int32_t width);

class EffectPanel {
 public:
  static constexpr int32_t kWidth = 240;
  static constexpr int32_t kHeight = 200;
  static constexpr uint16_t kPeakId = 11;
  // Where the gate's and the compressor's activity indicators sit.
  static constexpr int32_t kActivityX = 170;
  static constexpr int32_t kIndicatorY = 11;

  struct SelectorItem {
    const char* name;
    int32_t value;
  };

  // Builds the peak indicator and the knobs into `effect`, which must have no children.
  explicit EffectPanel(Effect& effect);
  ~EffectPanel();
  EffectPanel(const EffectPanel&) = delete;
  EffectPanel& operator=(const EffectPanel&) = delete;

  // A 15 x 15 indicator with its caption to the left, lit while `lit` says so.
  void AddIndicator(int32_t x, int32_t y, const char* caption, std::function<bool(const Effect&)> lit);
  // A drop-down list of values, captioned to its left, showing the value of the row with the same id.
  void AddSelector(uint16_t id, const char* caption, int32_t x, int32_t y, int32_t width,
                   std::span<const SelectorItem> items);
  // A vertical slider of low..high (top = low), captioned below.
  void AddSlider(uint16_t id, const char* caption, int32_t x, int32_t y, int32_t width, int32_t height,
                 int32_t low, int32_t high, std::function<int32_t(const Effect&)> read);
  // A button that sends its id on each tap; its caption is read from the effect.
  void AddSwitch(uint16_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                 std::function<const char*(const Effect&)> caption);

  // Reads every value the controls show from the effect; the control the pen holds keeps what the pen
  // says.
  void Refresh(const TObject* held);
  // A control reported a change (the command's id, code and lparam).
  void Command(uint16_t id, uint16_t code, intptr_t lparam);

  // The knob image's width: the knobs' rectangles are W x (W + 10) around their centres.
  static int32_t KnobWidth();

 private:
  struct Knob {
    UIKnob widget;
    const EffectParameterRow* row;
    std::string caption;
  };
  struct Indicator {
    UIButton widget;
    std::function<bool(const Effect&)> lit;
  };
  struct Slider {
    UIScrollBar widget;
    std::function<int32_t(const Effect&)> read;
  };
  struct Switch {
    UIButton widget;
    std::function<const char*(const Effect&)> caption;
  };
  void NewIndicator(int32_t x, int32_t y, const char* caption, uint16_t id, int32_t led,
                    std::function<bool(const Effect&)> lit);
  const EffectParameterRow* RowOf(int32_t controlId) const;

  Effect& effect_;
  std::vector<std::unique_ptr<Knob>> knobs_;
  std::vector<std::unique_ptr<Indicator>> indicators_;
  std::vector<std::unique_ptr<UICombo>> selectors_;
  std::vector<std::unique_ptr<Slider>> sliders_;
  std::vector<std::unique_ptr<Switch>> switches_;
};
