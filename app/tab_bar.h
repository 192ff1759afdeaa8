#pragma once
// The five tabs that choose the main screen's page: Track, Editor, Monitor, Mixer, Aux FX. A tap on a tab
// sends the parent a command with the bar's id and the tab's index as lparam.
#include <cstdint>

#include "ui/image_strip.h"
#include "ui/tobject.h"

class TabBar : public TObject {
 public:
  static constexpr int32_t kTabs = 5;
  static constexpr int32_t kTabWidth = 48;
  static constexpr int32_t kTabHeight = 22;

  void SetImage(const ImageStrip* strip) { strip_ = strip; }
  void SetCurrent(int32_t tab) { current_ = tab; }
  int32_t Current() const { return current_; }
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  const ImageStrip* strip_ = nullptr;
  int32_t current_ = 0;
  int32_t pressed_ = -1;
};
