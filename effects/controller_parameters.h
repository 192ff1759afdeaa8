#pragma once
// What the controllers dialog offers as parameters for a controller target: the effect's own list for an
// aux bus's effect (targets 3..5) or a track's insert (6..8), else the single "n/a".
#include <cstdint>
#include <vector>

#include "effects/effect_parameters.h"
#include "effects/effect_slots.h"

struct ParameterChoices {
  std::vector<EffectParameter> items;  // "n/a" (id 0) when the target has no parameters to choose
  // The parameter drawn: the first item's; 1 for a target without parameters (its value is the level);
  // 0 for an effect slot that holds no effect, where nothing can be drawn.
  int32_t parameter = 1;
};

ParameterChoices ControllerParameters(const EffectSlots& slots, int32_t type, int32_t track);
