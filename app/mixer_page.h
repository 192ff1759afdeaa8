#pragma once
// Page 2: the mixer panel. One column per mixer strip that fits (W / 40, at most 13), showing the tracks
// and the master from the first visible strip on, with a scroll bar for the rest. The columns edit the
// mixer state at once and read it back every tick, so controller automation moves the visible knobs and
// faders; the aux and insert buttons open their dialogs.
#include <array>
#include <cstdint>

#include "app/channel_strip.h"
#include "app/page.h"
#include "ui/scroll_bar.h"

class MainScreen;
class Vantrel;

class MixerPage : public Page {
 public:
  static constexpr uint16_t kScrollId = 234;

  explicit MixerPage(MainScreen& screen) : screen_(screen) {}
  void Build(TObject& container, const ScreenLayout& layout) override;
  void Shown() override;
  void Refresh(const EngineSnapshot& engine) override;
  void PaintContent(Surface& surface, const EngineSnapshot& engine) override;
  void Command(uint16_t id, uint16_t code, intptr_t lparam) override;
  const char* EditMenu() const override;
  void EditCommand(int32_t item, Point origin) override;

  int32_t FirstStrip() const { return firstStrip_; }
  const ChannelStripColumn& Column(int32_t column) const { return columns_[static_cast<size_t>(column)]; }

 private:
  Vantrel& App();
  // Every visible column from the mixer state.
  void RefreshStrips();
  void OpenAuxDialog(int32_t strip);

  MainScreen& screen_;
  ScreenLayout layout_;
  std::array<ChannelStripColumn, ScreenLayout::kMaxStrips> columns_;
  UIScrollBar scroll_;
  int32_t firstStrip_ = 0;
  bool refreshed_ = false;  // the captions turn grey once the strips have been refreshed
};
