/*
 * Builds the widgets of an effect's edit panel and carries values between them and the effect. The
 * constructor makes the peak indicator and the knobs, and the Add functions append what a class
 * needs beyond those. Refresh pulls values from the effect into the widgets, while Command pushes
 * a widget's change to the effect through ApplyControl. The panel's vectors own the widgets and
 * the effect only gets their addresses as children, so widgets must neither move nor die while
 * they are attached.
 */
#include "effects/effect_panel.h"

#include "effects/effect.h"
#include "ui/desktop.h"
#include "ui/font.h"
#include "ui/palette.h"
#include "ui/shared_pictures.h"

namespace {

constexpr int32_t kIndicatorSize = 15;
constexpr int32_t kPeakX = 220;
constexpr int32_t kGreenLed = 0;
constexpr int32_t kRedLed = 1;
constexpr ListColumn kWholeWidth{200, 0};
constexpr Colour kSwitchFace = 0x4208;  // dark, so that the white caption reads

}  // namespace

void PlaceHostFader(UIScrollBar& fader, uint16_t id, const char* caption, int32_t x, int32_t y, int32_t width) {
  fader.SetCaption(id, caption, kCaptionAbove);
  fader.SetFlags(kFlagVisible | kFlagHasCaption);
  fader.SetScrollStyle(kScrollHorizontal);
  fader.SetThumbStrip(&Pictures().sliderThumb);
  fader.SetBounds(x, y, width, 20);
  // The range equals the 64ths in which Mix and InputLevel are kept, so a fader position is the
  // parameter value without conversion.
  fader.SetScrollRange(0, kLevelMax, 0);
}

int32_t EffectPanel::KnobWidth() {
  return Pictures().Knob39Width();
}

EffectPanel::EffectPanel(Effect& effect) : effect_(effect) {
  NewIndicator(kPeakX, kIndicatorY, "#FFFFFFPeak", kPeakId, kRedLed,
                        [](const Effect& e) { return e.PeakLit(); });
  const int32_t width = KnobWidth();
  // Parameters() is virtual, so the panel has to be built after the effect's own constructor has
  // run. The knobs keep the addresses of these rows, which must therefore outlive the panel.
  for (const EffectParameterRow& row : effect.Parameters().rows) {
    if (!row.HasKnob()) continue;
    // Allocated singly because the effect receives the widget's address: growth of knobs_ moves
    // only the pointers.
    auto knob = std::make_unique<Knob>();
    knob->row = &row;
    UIKnob& widget = knob->widget;
    widget.SetKnobStrips(Pictures().knob39.get(), Pictures().knob39Mask.get());
    widget.SetKnobRange(row.KnobLow(), row.KnobHigh());
    widget.SetKnobRadius(width / 2);
    // The text is kept beside the widget, so the pointer passed to SetCaption stays valid as long
    // as the widget exists.
    knob->caption = std::string("#FFFFFF") + row.name;
    widget.SetCaption(static_cast<uint16_t>(row.controlId), knob->caption.c_str(), kCaptionBelow | kCaptionInside);
    widget.SetFlags(widget.Flags() | kFlagHasCaption);
    // row.knob is the centre of the round image, and the extra 10 of height lies below it for the
    // caption. With an image 40 wide, a knob at (40, 70) gets the rectangle (20, 50), 40 x 50.
    widget.SetBounds(row.knob.x - width / 2, row.knob.y - width / 2, width, width + 10);
    effect.AddChild(&widget);
    knobs_.push_back(std::move(knob));
  }
  Refresh(nullptr);
}

EffectPanel::~EffectPanel() {
  // This body runs before the vectors are destroyed, so the children are detached while the
  // widgets still exist.
  effect_.RemoveChildren();
}

void EffectPanel::NewIndicator(int32_t x, int32_t y, const char* caption, uint16_t id,
                                                  int32_t led, std::function<bool(const Effect&)> lit) {
  auto indicator = std::make_unique<Indicator>();
  indicator->lit = std::move(lit);
  UIButton& widget = indicator->widget;
  widget.SetCaption(id, caption, kCaptionLeft);
  // An indicator only displays: it ignores the pen, and its lit state comes from Refresh.
  widget.SetFlags(widget.Flags() | kFlagHasCaption | kFlagIgnoresPen);
  widget.SetButtonImage(&Pictures().leds, led);
  widget.SetBounds(x, y, kIndicatorSize, kIndicatorSize);
  effect_.AddChild(&widget);
  indicators_.push_back(std::move(indicator));
}

void EffectPanel::AddIndicator(int32_t x, int32_t y, const char* caption, std::function<bool(const Effect&)> lit) {
  // Id 0 stands for no control, so no parameter is ever looked up for this indicator.
  NewIndicator(x, y, caption, 0, kGreenLed, std::move(lit));
  Refresh(nullptr);
}

void EffectPanel::AddSelector(uint16_t id, const char* caption, int32_t x, int32_t y, int32_t width,
                              std::span<const SelectorItem> items) {
  auto combo = std::make_unique<UICombo>();
  combo->SetCaption(id, caption, kCaptionLeft);
  combo->SetFlags(combo->Flags() | kFlagHasCaption);
  combo->InitCombo(x, y, width, static_cast<int32_t>(items.size()), static_cast<int32_t>(items.size()),
                   &FontSmall, &Pictures().arrowsVertical, std::span(&kWholeWidth, 1));
  // The value travels as the item's data. Refresh finds the item by it and Command sends it, so
  // the order of the items is free and need not match the values.
  for (const SelectorItem& item : items) combo->List().AddItem(item.name, item.value, 0);
  effect_.AddChild(combo.get());
  selectors_.push_back(std::move(combo));
  Refresh(nullptr);
}

void EffectPanel::AddSlider(uint16_t id, const char* caption, int32_t x, int32_t y, int32_t width,
                            int32_t height, int32_t low, int32_t high, std::function<int32_t(const Effect&)> read) {
  auto slider = std::make_unique<Slider>();
  // Must be set before the Refresh below, which calls it. A slider reads through this function and
  // not through a row, so its id needs no row of its own.
  slider->read = std::move(read);
  UIScrollBar& widget = slider->widget;
  widget.SetCaption(id, caption, kCaptionBelow);
  widget.SetFlags(widget.Flags() | kFlagHasCaption);
  widget.SetThumbStrip(&Pictures().faderThumb);
  widget.SetBounds(x, y, width, height);
  widget.SetScrollRange(low, high, 0);
  effect_.AddChild(&widget);
  sliders_.push_back(std::move(slider));
  Refresh(nullptr);
}

void EffectPanel::AddSwitch(uint16_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                            std::function<const char*(const Effect&)> caption) {
  auto button = std::make_unique<Switch>();
  button->caption = std::move(caption);
  UIButton& widget = button->widget;
  // The caption is asked for at once, so no Refresh is needed at the end as in the other Add
  // functions.
  widget.SetCaption(id, button->caption(effect_), kCaptionInside);
  widget.SetFlags(widget.Flags() | kFlagHasCaption);
  widget.SetButtonStyle(kButtonFramed);
  widget.SetFaceColour(kSwitchFace);
  widget.SetBounds(x, y, width, height);
  effect_.AddChild(&widget);
  switches_.push_back(std::move(button));
}

// Searches the class's own rows only; the common InputLevel and Mix rows are not found here.
const EffectParameterRow* EffectPanel::RowOf(int32_t controlId) const {
  for (const EffectParameterRow& row : effect_.Parameters().rows) {
    if (row.controlId == controlId) return &row;
  }
  return nullptr;
}

void EffectPanel::Refresh(const TObject* held) {
  for (const auto& knob : knobs_) {
    // Writing to the control being dragged would pull it away from the pen.
    if (&knob->widget == held) continue;
    // A parameter may hold more than its knob offers. With a knob range of 10..50, a stored 80 is
    // shown as 50 while the parameter itself stays 80.
    knob->widget.SetKnobValue(
        ClampToRange(knob->row->Read(effect_), knob->row->KnobLow(), knob->row->KnobHigh()));
  }
  for (const auto& indicator : indicators_) {
    UIButton& widget = indicator->widget;
    indicator->lit(effect_) ? widget.SetStyleBits(kButtonOn) : widget.ClearStyleBits(kButtonOn);
  }
  for (const auto& combo : selectors_) {
    // An open list is left alone too, so that a repaint does not change the selection while the
    // user is choosing.
    if (combo.get() == held || combo->IsOpen()) continue;
    if (const EffectParameterRow* row = RowOf(combo->Id()))
      combo->List().SetSelection(combo->List().FindItemByData(row->Read(effect_)));
  }
  for (const auto& slider : sliders_) {
    if (&slider->widget != held) slider->widget.SetScrollValue(slider->read(effect_));
  }
  for (const auto& button : switches_) button->widget.SetCaption(button->widget.Id(), button->caption(effect_), kCaptionInside);
}

// The id decides what the command means: selectors are tried first, then switches, and the rest
// counts as a knob or slider. Ids must therefore be unique within a panel.
void EffectPanel::Command(uint16_t id, uint16_t code, intptr_t lparam) {
  for (const auto& combo : selectors_) {
    if (combo->Id() != id) continue;
    if (code == kListSelectionChanged)
      effect_.ApplyControl(id, combo->List().GetItemData(combo->List().GetSelection()));
    // Other codes from a selector end here as well; otherwise their lparam would be applied as a
    // parameter value.
    return;
  }
  for (const auto& button : switches_) {
    // A tap carries no value, so the class gets 0 and works out the new state itself.
    if (button->widget.Id() == id) return effect_.ApplyControl(id, 0);
  }
  // Knobs and sliders send their value.
  effect_.ApplyControl(id, static_cast<int32_t>(lparam));
  // Shows what the effect made of the value, including limits and other parameters that changed
  // with it, but spares the control that holds the pen capture.
  Refresh(CurrentDesktop() ? CurrentDesktop()->CaptureHolder() : nullptr);
}
