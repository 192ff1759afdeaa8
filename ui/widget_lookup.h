#pragma once
// Finding a widget of a tree by its id, and where it lies on the screen, for code that knows a widget only by
// its id.
#include <cstdint>

#include "ui/primitives.h"
#include "ui/tobject.h"

// The first widget with that id, depth first in child order with the root itself first; null when none has
// it. Ids need only be unique among siblings (a keypad's Shift key and a dialog's "Ok" are both 1), so look
// from the nearest widget that tells them apart.
TObject* FindWidget(TObject& root, uint16_t id);

// The widget's rectangle in screen coordinates, right and bottom exclusive (its bounds are relative to its
// parent).
Rect ScreenRect(const TObject& widget);
