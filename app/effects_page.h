#pragma once
// Page 3: the aux-bus and record-insert effects. A chooser picks one of the six bus slots and another its
// effect type; the chosen slot's name is shown over the panel area, where its panel (with a record insert's
// mix and input level faders) comes with the effect panels' own screen.
#include <cstdint>

#include "app/page.h"
#include "ui/combo.h"

class MainScreen;

class EffectsPage : public Page {
 public:
  enum ControlId : uint16_t { kSlotId = 300, kTypeId = 301 };
  static constexpr int32_t kSlots = 6;

  explicit EffectsPage(MainScreen& screen) : screen_(screen) {}
  void Build(TObject& container, const ScreenLayout& layout) override;
  void Shown() override { ShowSlot(); }
  void PaintContent(Surface& surface, const EngineSnapshot& engine) override;
  void Command(uint16_t id, uint16_t code, intptr_t lparam) override;
  bool ShowsBars() const override { return false; }

  int32_t Slot() const { return slot_; }

 private:
  // The type chooser shows the chosen slot's effect.
  void ShowSlot();

  MainScreen& screen_;
  UICombo slotChooser_;
  UICombo typeChooser_;
  int32_t slot_ = 0;
};
