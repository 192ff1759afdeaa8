#pragma once
// Page 3: the aux-bus and record-insert effects. A chooser picks one of the six bus slots and another its
// effect type; the chosen slot's name is shown over its effect's panel. A record insert with an effect adds
// its input and mix level faders, which follow the effect's values as they change.
#include <cstdint>

#include "app/page.h"
#include "ui/combo.h"
#include "ui/scroll_bar.h"

class Effect;
class MainScreen;

class EffectsPage : public Page {
 public:
  enum ControlId : uint16_t { kSlotId = 300, kTypeId = 301, kMixLevelId = 1, kInputLevelId = 30 };
  static constexpr int32_t kSlots = 6;
  static constexpr int32_t kPanelLeft = 0;
  static constexpr int32_t kPanelTop = 30;

  explicit EffectsPage(MainScreen& screen) : screen_(screen) {}
  void Build(TObject& container, const ScreenLayout& layout) override;
  void Shown() override { ShowSlot(); }
  void Refresh(const EngineSnapshot& engine) override;
  void PaintContent(Surface& surface, const EngineSnapshot& engine) override;
  void Command(uint16_t id, uint16_t code, intptr_t lparam) override;

  int32_t Slot() const { return slot_; }
  const UIScrollBar& MixFader() const { return mixLevel_; }
  // Shows the slot (0..5) as the slot chooser does.
  void ChooseSlot(int32_t slot);

 private:
  // The type chooser shows the chosen slot's effect; the faders show for a record insert with one.
  void ShowSlot();
  Effect* SlotEffect();
  // Shows the slot's effect panel in the page, in place of any other.
  void HostPanel();

  MainScreen& screen_;
  UICombo slotChooser_;
  UICombo typeChooser_;
  UIScrollBar inputLevel_;
  UIScrollBar mixLevel_;
  TObject* container_ = nullptr;
  const Effect* hosted_ = nullptr;  // whose panel the page shows; compared, never followed
  int32_t slot_ = 0;
};
