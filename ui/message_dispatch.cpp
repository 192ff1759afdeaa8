/*
 * Keeps one global window procedure; a later installation replaces the earlier, and null removes
 * it.
 */
#include "ui/message_dispatch.h"

namespace {
WindowProcedureHook windowProcedure = nullptr;
}  // namespace

void SetWindowProcedure(WindowProcedureHook procedure) {
  windowProcedure = procedure;
}

intptr_t DispatchToWindow(const WindowMessage& message) {
  return windowProcedure ? windowProcedure(message) : 0;
}
