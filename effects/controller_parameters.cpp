/*
 * Finds the effect behind a controller target and offers its parameters, with a placeholder entry
 * when there are none.
 */
#include "effects/controller_parameters.h"

#include "effects/effect.h"

ParameterChoices ControllerParameters(const EffectSlots& slots, int32_t type, int32_t track) {
  ParameterChoices choices;
  const bool busEffect = type >= 3 && type <= 5;
  const bool insertEffect = type >= 6 && type <= 8;
  if (busEffect || insertEffect) {
    const Effect* effect = busEffect ? slots.Bus(type - 3) : slots.TrackInsert(track, type - 6);
    if (!effect) {
      choices.parameter = 0;
    } else if (effect->ListParameters(choices.items) > 0 && !choices.items.empty()) {
      choices.parameter = choices.items.front().id;
      return choices;
    }
  }
  // Replaces the whole list, for an empty slot, an effect listing nothing and other targets alike.
  choices.items = {{"n/a", 0}};
  return choices;
}
