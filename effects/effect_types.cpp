/*
 * Turns a stored effect type number into a name for the user or into a new effect object. The
 * selector list is in display order, so a name is found by searching on the type, not by position.
 * A new effect type needs its own case in the factory switch, since neither the list nor the menu
 * feeds it.
 */
#include "effects/effect_types.h"

#include "effects/chorus_line.h"
#include "effects/compressor_line.h"
#include "effects/delay_line.h"
#include "effects/distortion_line.h"
#include "effects/equalizer_line.h"
#include "effects/filter_line.h"
#include "effects/noise_gate_line.h"
#include "effects/phaser_line.h"
#include "effects/pitch_shifter_line.h"
#include "effects/reverb_line.h"
#include "effects/tone_line.h"
#include "effects/tremolo_line.h"

// An item's position is not its type number: Digital Reverb stands at index 1 but has type 3.
// Projects store the type, so items may be reordered but not renumbered.
const EffectSelectorItem kEffectSelectorList[12] = {
    {"None", 0},      {"Digital Reverb", 3}, {"Digital Delay", 1},    {"Chorus", 2},
    {"Phaser", 4},    {"Tremolo", 5},        {"7 Band Equalizer", 6}, {"Filter Factory", 8},
    {"Overdrive", 9}, {"Tone Boost", 10},    {"Pitch Shift", 7},      {"Noise Gate", 11},
};

// The ids may skip numbers: 09 and 11, Overdrive and Noise Gate in the selector, have no item
// here.
const char kApplyEffectMenu[] =
    "01Digital Delay,02Chorus,03Digital Reverb,04Phaser,05Tremelo,06Equalizer,07Pitch Shift,08Filter "
    "Factory,10Tone Boost";

const char* EffectTypeName(int32_t type) {
  // No list offers the compressor; it goes by the title of its panel.
  if (type == CompressorLine::kTypeNumber) return "Compressor";
  // Type 0 would match "None", so it is ruled out and ends in null.
  for (const EffectSelectorItem& item : kEffectSelectorList)
    if (type != 0 && item.type == type) return item.name;
  return nullptr;
}

std::unique_ptr<Effect> CreateEffect(int32_t type) {
  switch (type) {
    case DelayLine::kTypeNumber:
      return std::make_unique<DelayLine>();
    case ChorusLine::kTypeNumber:
      return std::make_unique<ChorusLine>();
    case ReverbLine::kTypeNumber:
      return std::make_unique<ReverbLine>();
    case PhaserLine::kTypeNumber:
      return std::make_unique<PhaserLine>();
    case TremoloLine::kTypeNumber:
      return std::make_unique<TremoloLine>();
    case EqualizerLine::kTypeNumber:
      return std::make_unique<EqualizerLine>();
    case PitchShifterLine::kTypeNumber:
      return std::make_unique<PitchShifterLine>();
    case FilterLine::kTypeNumber:
      return std::make_unique<FilterLine>();
    case DistortionLine::kTypeNumber:
      return std::make_unique<DistortionLine>();
    case ToneLine::kTypeNumber:
      return std::make_unique<ToneLine>();
    case NoiseGateLine::kTypeNumber:
      return std::make_unique<NoiseGateLine>();
    case CompressorLine::kTypeNumber:
      return std::make_unique<CompressorLine>();
    default:
      return nullptr;
  }
}
