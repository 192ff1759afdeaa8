/*
 * Shows one bus slot's effect in the page, with choosers for the slot and the type and two level
 * faders. Build prepares the controls and stores the container; ShowSlot then brings everything
 * into line with slot_, using HostPanel to put the right panel in place. Choices made by the user
 * arrive in Command and end in ShowSlot. Refresh checks the panel and the fader values again on
 * each frame, because the effect can also change outside the page.
 */
#include "app/effects_page.h"

#include "app/main_screen.h"
#include "app/vantrel.h"
#include "effects/effect.h"
#include "effects/effect_panel.h"
#include "effects/effect_types.h"
#include "ui/font.h"
#include "ui/list_box.h"
#include "ui/text_drawing.h"

namespace {
// The index is the slot number, which is also stored as the item's data in the slot chooser.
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
  PlaceHostFader(inputLevel_, kInputLevelId, "#FFFFFFInput Level", 10, 155, 105);
  PlaceHostFader(mixLevel_, kMixLevelId, "#FFFFFFMix Level", 125, 155, 105);
  container_ = &container;
  // Build can run again, so the remembered effect is dropped and ShowSlot fills the container
  // afresh.
  hosted_ = nullptr;
  ShowSlot();
}

void EffectsPage::HostPanel() {
  Effect* effect = SlotEffect();
  // An empty container forces a rebuild even when both pointers are null, as happens on a slot
  // without an effect. The parent test catches a new effect that was allocated at the old one's
  // address: the pointers match, but it is not in this container yet.
  if (container_->FirstChild() && effect == hosted_ && (!effect || effect->Parent() == container_)) return;
  // The page's controls come before the panel, which is added last: they take the pen first, and the
  // panel, which paints no background of its own, leaves them visible. A panel shown before (another
  // slot's, or a replaced effect's) is left out.
  container_->RemoveChildren();
  for (TObject* control : std::initializer_list<TObject*>{&slotChooser_, &typeChooser_, &inputLevel_, &mixLevel_})
    container_->AddChild(control);
  hosted_ = effect;
  if (!effect) return;
  effect->SetBounds(kPanelLeft, kPanelTop, EffectPanel::kWidth, EffectPanel::kHeight);
  effect->SetFlags(effect->Flags() | kFlagVisible);
  container_->AddChild(effect);
}

void EffectsPage::ChooseSlot(int32_t slot) {
  // Out of range numbers are pulled to the nearest slot: -1 becomes 0 and 9 becomes 5. This keeps
  // slot_ a valid index into kSlotNames.
  slot_ = std::clamp(slot, 0, kSlots - 1);
  slotChooser_.List().SetSelection(slot_);
  ShowSlot();
}

Effect* EffectsPage::SlotEffect() {
  return screen_.App().Effects().Bus(slot_);
}

void EffectsPage::ShowSlot() {
  // HostPanel needs the container that Build stores, so a slot chosen before Build updates the
  // controls only.
  if (container_) HostPanel();
  const EffectSlots& slots = screen_.App().Effects();
  // The list position is looked up through the item data, since a type's number need not be its
  // place in the list.
  typeChooser_.List().SetSelection(typeChooser_.List().FindItemByData(slots.BusType(slot_)));
  const bool faders = slot_ >= EffectSlots::kAuxBuses && SlotEffect();
  for (UIScrollBar* fader : {&inputLevel_, &mixLevel_})
    fader->SetFlags(faders ? fader->Flags() | kFlagVisible : fader->Flags() & ~kFlagVisible);
  // Below this line the slot is known to have an effect, because the faders condition includes it.
  if (!faders) return;
  inputLevel_.SetScrollValue(SlotEffect()->InputLevel());
  mixLevel_.SetScrollValue(SlotEffect()->Mix());
}

void EffectsPage::Refresh(const EngineSnapshot& /*engine*/) {
  HostPanel();  // the slot's effect may have been replaced elsewhere (a project loaded, a menu)
  const Effect* effect = SlotEffect();
  // One fader's flag answers for both, as ShowSlot shows and hides them together.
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
  // The fader ids are also the control numbers passed on to the effect, so changing them here
  // changes what ApplyControl receives. The notification code is not looked at.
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
