#pragma once
// A frame around related widgets with its caption in a gap of the top line. It draws the caption itself, in
// the desktop's caption font, so it is not flagged for the framework's caption drawing.
#include <cstdint>

#include "ui/tobject.h"

class UIGroupBox : public TObject {
 public:
  UIGroupBox() { type_ = kTypeGroupBox; }
  void SetLineColour(Colour colour) { lineColour_ = colour; }
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  void Paint(Surface& surface);

  Colour lineColour_ = 0;
};
