#pragma once
// Effect type numbers, as project files, preferences and the slot tables store them (0 = no effect), and the
// lists the user picks them from.
#include <cstdint>
#include <memory>

#include "effects/effect.h"

constexpr int32_t kEffectTypeCount = 12;

struct EffectSelectorItem {
  const char* name;
  int32_t type;
};

// The effect selector of inserts, aux buses and record inserts, in display order, "None" first.
extern const EffectSelectorItem kEffectSelectorList[12];

// The name of each type 1..12 as the user knows it (the selector's, or the compressor's own, which no list
// offers); null for 0 and unknown numbers.
const char* EffectTypeName(int32_t type);

// The Apply Effect popup menu; each item's two-digit id is the type number.
extern const char kApplyEffectMenu[];

// A new effect with its class defaults and no buffers yet, or none for 0 and unknown numbers.
std::unique_ptr<Effect> CreateEffect(int32_t type);
