#pragma once
// A caption alone: the framework draws its text, the static itself swallows the pen and draws nothing, or,
// with a fill colour, its rectangle in that colour under the text: a backdrop that keeps light captions
// readable on a light dialog.
#include <cstdint>
#include <optional>

#include "ui/tobject.h"

class UIStatic : public TObject {
 public:
  UIStatic() { type_ = kTypeStatic; }
  void SetFill(Colour colour) { fill_ = colour; }
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

 private:
  std::optional<Colour> fill_;
};
