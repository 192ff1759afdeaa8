#pragma once
// Effects kept in PREFS.XML: the preferences hold a slot's type number and keys, and these turn them into a
// live effect in its slot and back.
#include "effects/effect_slots.h"
#include "foundation/preference_sections.h"

// Creates the stored effect in the slot with its settings; an empty record leaves the slot as it is.
// Returns the effect, or null when none was made.
Effect* RestoreEffect(EffectSlots& slots, BusSlot slot, const StoredEffectSettings& stored);

// The record of a slot's effect: its type and the keys it writes (type 0 and no keys when empty).
StoredEffectSettings StoreEffect(const Effect* effect);
