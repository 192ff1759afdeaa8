#pragma once
// A horizontal progress bar: a frame and a bar filled with a vertical gradient up to value / maximum.
#include <cstdint>

#include "ui/tobject.h"

class UIProgress : public TObject {
 public:
  UIProgress() { type_ = kTypeProgress; }
  // Shown at the next paint. With maximum <= 0 or value above it, only the frame shows.
  void SetProgress(int32_t value, int32_t maximum) {
    value_ = value;
    maximum_ = maximum;
  }
  void SetColours(Colour frame, Colour barTop, Colour barBottom) {
    frameColour_ = frame;
    barTop_ = barTop;
    barBottom_ = barBottom;
  }
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  void Paint(Surface& surface);

  int32_t value_ = 0;
  int32_t maximum_ = 100;
  Colour frameColour_ = 0;
  Colour barTop_ = 0x001F;
  Colour barBottom_ = 0xFFFF;
};
