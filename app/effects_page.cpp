#include "app/effects_page.h"

#include "app/main_screen.h"
#include "app/vantrel.h"
#include "effects/effect_types.h"
#include "ui/font.h"
#include "ui/list_box.h"
#include "ui/text_drawing.h"

namespace {
constexpr const char* kSlotNames[EffectsPage::kSlots] = {
    "Aux Send 1", "Aux Send 2", "Aux Send 3", "Record Insert 1", "Record Insert 2", "Record Insert 3"};
constexpr ListColumn kWholeWidth{200, 0};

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
  ShowSlot();
}

void EffectsPage::ShowSlot() {
  const EffectSlots& slots = screen_.App().Effects();
  typeChooser_.List().SetSelection(typeChooser_.List().FindItemByData(slots.BusType(slot_)));
}

void EffectsPage::PaintContent(Surface& surface, const EngineSnapshot& /*engine*/) {
  const int32_t type = screen_.App().Effects().BusType(slot_);
  const char* name = EffectTypeName(type);
  DrawText(FontMedium, surface, 5, 30,
           std::string("#FFFFFF") + kSlotNames[slot_] + ": " + (name ? name : "None"), 0xFFFF, 0);
}

void EffectsPage::Command(uint16_t id, uint16_t code, intptr_t /*lparam*/) {
  if (code != kListSelectionChanged) return;
  if (id == kSlotId) {
    slot_ = std::clamp(slotChooser_.List().GetSelection(), 0, kSlots - 1);
    ShowSlot();
  } else if (id == kTypeId) {
    const int32_t type = typeChooser_.List().GetItemData(typeChooser_.List().GetSelection());
    screen_.App().Effects().ReplaceEffect(BusSlot{slot_}, type);
  }
}
