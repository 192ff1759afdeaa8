#pragma once
// Page 4: recording levels. The input level slider with its caption, the large input meter and two needle
// meters of the output peaks.
#include <array>
#include <cstdint>

#include "app/page.h"
#include "ui/scroll_bar.h"

class MainScreen;

class RecordPage : public Page {
 public:
  static constexpr uint16_t kInputLevelId = 400;
  static constexpr int32_t kLowestLevel = -24;  // dB at the slider's left end

  explicit RecordPage(MainScreen& screen) : screen_(screen) {}
  void Build(TObject& container, const ScreenLayout& layout) override;
  void Shown() override;
  void PaintContent(Surface& surface, const EngineSnapshot& engine) override;
  void Command(uint16_t id, uint16_t code, intptr_t lparam) override;

 private:
  void UpdateCaption();

  MainScreen& screen_;
  ScreenLayout layout_;
  UIScrollBar inputLevel_;
  std::array<char, 48> caption_{};
};
