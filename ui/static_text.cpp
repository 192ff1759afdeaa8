#include "ui/static_text.h"

int32_t UIStatic::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  if (event == kMsgPenMove || event == kMsgPenDown || event == kMsgPenUp) return 0;
  return Broadcast(event, wparam, lparam);
}
