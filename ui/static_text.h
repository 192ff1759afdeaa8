#pragma once
// A caption alone: the framework draws its text, the static itself draws nothing and swallows the pen.
#include <cstdint>

#include "ui/tobject.h"

class UIStatic : public TObject {
 public:
  UIStatic() { type_ = kTypeStatic; }
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;
};
