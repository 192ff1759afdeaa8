#include "app/effects_page.h"

#include "app/main_screen.h"
#include "app/vantrel.h"
#include "effects/effect.h"
#include "effects/effect_types.h"
#include "ui/font.h"
#include "ui/list_box.h"
#include "ui/text_drawing.h"

namespace {
constexpr const char* kSlotNames[EffectsPage::kSlots] = {
    "Aux Send 1", "Aux Send 2", "Aux Send 3", "Record Insert 1", "Record Insert 2", "Record Insert 3"};
constexpr ListColumn kWholeWidth{200, 0};

void PlaceFader(UIScrollBar& fader, TObject& parent, uint16_t id, const char* caption, int32_t x,
                const ImageStrip& thumb) {
  fader.SetCaption(id, caption, kCaptionAbove);
  fader.SetFlags(kFlagVisible | kFlagHasCaption);
  fader.SetScrollStyle(kScrollHorizontal);
  fader.SetThumbStrip(&thumb);
  fader.SetBounds(x, 155, 105, 20);
  fader.SetScrollRange(0, kLevelMax, 0);
  parent.AddChild(&fader);
}

}  // namespace

void EffectsPage::Build(TObject& container, const ScreenLayout& /*layout*/) {
  const InterfaceImages& images = screen_.Images();
  slotChooser_.SetCaption(kSlotId, nullptr, 0);
  slotChooser_.InitCombo(5, 5, 110, 6, kSlots, &FontSmall, &images.arrowsVertical,
                         std::span(&kWholeWidth, 1));
  for (int32_t i = 0; i < kSlots; ++i) slotChooser_.List().AddItem(kSlotNames[i], i, 0);
  slotChooser_.List().SetSelection(slot_);
  typeChooser_.SetCaption(kTypeId, nullptr, 0);
  typeChooser_.InitCombo(125, 5, 110, 8, 12, &FontSmall, &images.arrowsVertical, std::span(&kWholeWidth, 1));
  for (const EffectSelectorItem& item : kEffectSelectorList)
    typeChooser_.List().AddItem(item.name, item.type, 0);
  container.AddChild(&slotChooser_);
  container.AddChild(&typeChooser_);
  PlaceFader(inputLevel_, container, kInputLevelId, "#FFFFFFInput Level", 10, images.sliderThumb);
  PlaceFader(mixLevel_, container, kMixLevelId, "#FFFFFFMix Level", 125, images.sliderThumb);
  ShowSlot();
}

void EffectsPage::ChooseSlot(int32_t slot) {
  slot_ = std::clamp(slot, 0, kSlots - 1);
  slotChooser_.List().SetSelection(slot_);
  ShowSlot();
}

Effect* EffectsPage::SlotEffect() {
  return screen_.App().Effects().Bus(slot_);
}

void EffectsPage::ShowSlot() {
  const EffectSlots& slots = screen_.App().Effects();
  typeChooser_.List().SetSelection(typeChooser_.List().FindItemByData(slots.BusType(slot_)));
  const bool faders = slot_ >= EffectSlots::kAuxBuses && SlotEffect();
  for (UIScrollBar* fader : {&inputLevel_, &mixLevel_})
    fader->SetFlags(faders ? fader->Flags() | kFlagVisible : fader->Flags() & ~kFlagVisible);
  if (!faders) return;
  inputLevel_.SetScrollValue(SlotEffect()->InputLevel());
  mixLevel_.SetScrollValue(SlotEffect()->Mix());
}

void EffectsPage::Refresh(const EngineSnapshot& /*engine*/) {
  const Effect* effect = SlotEffect();
  if (!effect || !(inputLevel_.Flags() & kFlagVisible)) return;
  // Controllers may move the values; a fader being dragged keeps what the pen says.
  const TObject* held = screen_.Desktop().CaptureHolder();
  if (held != &inputLevel_) inputLevel_.SetScrollValue(effect->InputLevel());
  if (held != &mixLevel_) mixLevel_.SetScrollValue(effect->Mix());
}

void EffectsPage::PaintContent(Surface& surface, const EngineSnapshot& /*engine*/) {
  const int32_t type = screen_.App().Effects().BusType(slot_);
  const char* name = EffectTypeName(type);
  DrawText(FontMedium, surface, 5, 30,
           std::string("#FFFFFF") + kSlotNames[slot_] + ": " + (name ? name : "None"), 0xFFFF, 0);
}

void EffectsPage::Command(uint16_t id, uint16_t code, intptr_t /*lparam*/) {
  if (id == kInputLevelId || id == kMixLevelId) {
    if (Effect* effect = SlotEffect())
      effect->ApplyControl(id, (id == kInputLevelId ? inputLevel_ : mixLevel_).GetScrollValue());
    return;
  }
  if (code != kListSelectionChanged) return;
  if (id == kSlotId) {
    ChooseSlot(slotChooser_.List().GetSelection());
  } else if (id == kTypeId) {
    const int32_t type = typeChooser_.List().GetItemData(typeChooser_.List().GetSelection());
    screen_.App().Effects().ReplaceEffect(BusSlot{slot_}, type);
    ShowSlot();
  }
}
