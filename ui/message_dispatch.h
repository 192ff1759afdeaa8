#pragma once
#include <cstdint>

#include "platform/window_messages.h"

// Modal loops fetch the window's messages themselves; what they do not handle goes to the program's window
// procedure, which the application installs here. Without one, such messages are dropped.
using WindowProcedureHook = intptr_t (*)(const WindowMessage& message);
void SetWindowProcedure(WindowProcedureHook procedure);
intptr_t DispatchToWindow(const WindowMessage& message);
