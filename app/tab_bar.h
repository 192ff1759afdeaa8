#pragma once
// The five tabs that choose the main screen's page: Track, Editor, Monitor, Mixer, Aux FX, in the order of
// their picture. A tap on a tab sends the parent a command with the bar's id and the tab's page as lparam.
#include <cstdint>

#include "ui/image_strip.h"
#include "ui/tobject.h"

class TabBar : public TObject {
 public:
  static constexpr int32_t kTabs = 5;
  static constexpr int32_t kTabWidth = 48;
  static constexpr int32_t kTabHeight = 22;
  // The page of each tab: the record page is the input monitor, the effects page the aux effects.
  static constexpr int32_t kPageOfTab[kTabs] = {0, 1, 4, 2, 3};

  void SetImage(const ImageStrip* strip) { strip_ = strip; }
  // Lights the tab of the page.
  void SetCurrentPage(int32_t page);
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  const ImageStrip* strip_ = nullptr;
  int32_t current_ = 0;
  int32_t pressed_ = -1;
};
