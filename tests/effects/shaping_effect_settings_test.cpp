// Creation, settings and controller parameters of the filter, equaliser, tone, dynamics, tremolo,
// overdrive and pitch effects, driven through the common interface.
#include <gtest/gtest.h>

#include "tests/effects/effect_settings_support.h"

#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "effects/compressor_line.h"
#include "effects/distortion_line.h"
#include "effects/effect_types.h"
#include "effects/equalizer_line.h"
#include "effects/filter_line.h"
#include "effects/noise_gate_line.h"
#include "effects/pitch_shifter_line.h"
#include "effects/tone_line.h"
#include "effects/tremolo_line.h"
#include "foundation/xml_keys.h"
#include "platform/text_encoding.h"

namespace {

// One stored setting with its inclusive limits. The value for a missing key is 0 brought into the
// range, so CutOff gives 200 and Attack of type 11 gives 10; the filter's Type is the exception,
// giving 4 and not its lower limit 1.
struct Key {
  const char* key;
  int32_t low, high;
  int32_t missing;  // what a block without the key loads as
};

struct TypeKeys {
  int32_t type;
  std::vector<Key> keys;  // in the order they are written
};

// The table of settings for types 5 to 12 that the round-trip, missing-key and hostile-value tests
// share. It is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new setting has to be added here to be covered by those tests.
const std::vector<TypeKeys>& AllTypes() {
  static const std::vector<TypeKeys> types = {
      {5, {{"InputLevel", 0, 64, 0}, {"Mix", 0, 64, 0}, {"Speed", 1, 64, 1}}},
      {6,
       {{"InputLevel", 0, 64, 0},
        {"Mix", 0, 64, 0},
        {"F1", -10, 10, 0},
        {"F2", -10, 10, 0},
        {"F3", -10, 10, 0},
        {"F4", -10, 10, 0},
        {"F5", -10, 10, 0},
        {"F6", -10, 10, 0},
        {"F7", -10, 10, 0}}},
      {7, {{"InputLevel", 0, 64, 0}, {"Mix", 0, 64, 0}, {"SemiTones", -48, 48, 0}}},
      {8,
       {{"InputLevel", 0, 64, 0},
        {"Mix", 0, 64, 0},
        {"Resonance", 0, 64, 0},
        {"CutOff", 200, 5000, 200},
        {"Type", 1, 4, 4},  // no output named: the band pass
        {"Gain", 0, 64, 0}}},
      {9, {{"InputLevel", 0, 64, 0}, {"Mix", 0, 64, 0}, {"Level", 0, 64, 0}, {"Drive", 0, 64, 0}}},
      {10,
       {{"InputLevel", 0, 64, 0},
        {"Mix", 0, 64, 0},
        {"Bass", 0, 64, 0},
        {"Middle", 0, 64, 0},
        {"Treble", 0, 64, 0}}},
      {11,
       {{"InputLevel", 0, 64, 0},
        {"Mix", 0, 64, 0},
        {"Threshold", 1, 64, 1},
        {"Attack", 10, 250, 10},
        {"Release", 100, 1000, 100}}},
      {12,
       {{"InputLevel", 0, 64, 0},
        {"Mix", 0, 64, 0},
        {"Threshold", 0, 96, 0},
        {"Attack", 1, 100, 1},
        {"Release", 10, 1000, 10},
        {"Ratio", 2, 10, 2}}},
  };
  return types;
}

TEST(ShapingEffects, CreateEffectMakesEachClassWithItsDefaults) {
  struct Case {
    int32_t type;
    const char* title;
    int32_t mix;
    // A plain function pointer is enough because the lambdas below capture nothing.
    bool (*isClass)(const Effect*);
  } cases[] = {
      {5, "#FFFFFFTremolo", 64,
       [](const Effect* e) { return dynamic_cast<const TremoloLine*>(e) != nullptr; }},
      {6, "#FFFFFFGraphic EQ", 64,
       [](const Effect* e) { return dynamic_cast<const EqualizerLine*>(e) != nullptr; }},
      {7, "#FFFFFFPitch Shifter", 64,
       [](const Effect* e) { return dynamic_cast<const PitchShifterLine*>(e) != nullptr; }},
      {8, "#FFFFFFFilter Factory", 64,
       [](const Effect* e) { return dynamic_cast<const FilterLine*>(e) != nullptr; }},
      {9, "Overdrive", 32, [](const Effect* e) { return dynamic_cast<const DistortionLine*>(e) != nullptr; }},
      {10, "#FFFFFFTone Boost", 64,
       [](const Effect* e) { return dynamic_cast<const ToneLine*>(e) != nullptr; }},
      {11, "#FFFFFFNoise Gate", 64,
       [](const Effect* e) { return dynamic_cast<const NoiseGateLine*>(e) != nullptr; }},
      {12, "#FFFFFFCompressor", 64,
       [](const Effect* e) { return dynamic_cast<const CompressorLine*>(e) != nullptr; }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Effect> effect = CreateEffect(c.type);
    // A null result has to end the test here, since the lines below dereference the effect.
    ASSERT_TRUE(effect) << c.type;
    EXPECT_TRUE(c.isClass(effect.get())) << c.type;
    EXPECT_STREQ(effect->Title(), c.title);
    // Level and mix are read before Init, so these are the values the effect is created with.
    // Overdrive is the one type that starts half wet.
    EXPECT_EQ(effect->Mix(), c.mix) << c.type;
    EXPECT_EQ(effect->InputLevel(), 48) << c.type;
    EXPECT_EQ(effect->Init(kEffectSampleRate, c.type), 1) << c.type;
    EXPECT_EQ(effect->TypeNumber(), c.type);
  }
}

// No Init and no LoadSettings: the values saved are those of a newly created effect. They differ
// from what a block without the keys loads as; Speed starts at 32 but loads as 1.
TEST(ShapingEffects, DefaultsAreSavedUnderTheirKeys) {
  struct Case {
    int32_t type;
    std::vector<std::pair<const char*, int32_t>> values;
  } cases[] = {
      {5, {{"Speed", 32}}},
      {6, {{"F1", 0}, {"F7", 0}}},
      {7, {{"SemiTones", 3}}},
      {8, {{"Resonance", 32}, {"CutOff", 2600}, {"Type", 4}, {"Gain", 0}}},
      {9, {{"Level", 32}, {"Drive", 32}}},
      {10, {{"Bass", 32}, {"Middle", 32}, {"Treble", 32}}},
      {11, {{"Threshold", 8}, {"Attack", 10}, {"Release", 250}}},
      {12, {{"Threshold", 48}, {"Attack", 10}, {"Release", 250}, {"Ratio", 6}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Effect> effect = CreateEffect(c.type);
    for (const auto& [key, value] : c.values) EXPECT_EQ(Saved(*effect, key), value) << c.type << " " << key;
  }
}

TEST(ShapingEffects, SavedValuesLoadBackUnchanged) {
  // The limits in the table bound the values tried, so a range that is too wide here would fail on
  // clamping and not on saving.
  for (const TypeKeys& t : AllTypes()) ExpectSettingsRoundTrip(t.type, t.keys);
}

TEST(ShapingEffects, MissingKeysLoadAsZeroWithinTheirRange) {
  for (const TypeKeys& t : AllTypes()) {
    std::unique_ptr<Effect> effect = CreateEffect(t.type);
    // Loading an empty node replaces the defaults and does not keep them, so a saved block has to
    // carry all of its keys.
    effect->LoadSettings(NewNode());
    effect->Init(kEffectSampleRate, t.type);
    for (const Key& k : t.keys) EXPECT_EQ(Saved(*effect, k.key), k.missing) << t.type << " " << k.key;
    int16_t block[512];
    // The ramp passes the 16-bit range and wraps in the cast: n = 511 gives 49567, stored as
    // -15969. The block thus holds a steep jump as well as a slope, run at the lowest settings.
    for (int32_t n = 0; n < 512; ++n) block[n] = static_cast<int16_t>(n * 97);
    effect->ProcessBlock(block, 512);
  }
}

TEST(ShapingEffects, HostileValuesGiveBoundedOutput) {
  // Covers both ends of int32_t, values just outside common ranges and text that is no number.
  for (const char* value : {"0", "-1", "-2147483648", "2147483647", "200", "97", "junk"}) {
    for (const TypeKeys& t : AllTypes()) {
      std::unique_ptr<Effect> effect = LoadHostileSettings(t.type, t.keys, value);
      // The fixed seed makes a failing type and value repeat with the same samples.
      std::mt19937 random(11);
      const bool bounded = t.type != ToneLine::kTypeNumber;  // the tone boost is unsaturated by design
      ProcessRandomSamples(*effect, 20000, bounded, random, std::to_string(t.type) + " " + value);
      // An aux bus may sum far beyond 16 bits.
      for (int32_t x : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 0})
        for (int32_t n = 0; n < 100; ++n) effect->ProcessSample(x);
      // The blocks run on the same effect, after the extremes, so they also meet its leftover
      // state.
      for (int32_t round = 0; round < 20; ++round) ProcessRandomBlock(*effect, random);
    }
  }
}

// Level and Mix come first under ids 6 and 5, followed by the effect's own parameters. The return
// value is 2 whether the list ends with two entries or five, so it is not the size of the list.
TEST(ShapingEffects, ParametersListLevelAndMixFirst) {
  const std::vector<EffectParameter> common = {{"Level", 6}, {"Mix", 5}};
  struct Case {
    int32_t type;
    std::vector<EffectParameter> own;
  } cases[] = {
      {5, {{"Speed", 1}}},
      {7, {}},
      {8, {{"Frequency", 1}, {"Resonance", 2}}},
      {10, {{"Bass", 1}, {"Middle", 2}, {"Treble", 3}}},
  };
  for (const Case& c : cases) {
    // The stale entry shows that a supported type clears the list before filling it.
    std::vector<EffectParameter> list = {{"stale", 99}};
    EXPECT_EQ(CreateEffect(c.type)->ListParameters(list), 2);
    std::vector<EffectParameter> expected = common;
    expected.insert(expected.end(), c.own.begin(), c.own.end());
    EXPECT_EQ(list, expected) << c.type;
  }
  // These types offer no parameters: they return 0 and do not touch the list, so a caller has to
  // test the result before reading it.
  for (int32_t type : {9, 11, 12}) {
    std::vector<EffectParameter> list = {{"stale", 99}};
    EXPECT_EQ(CreateEffect(type)->ListParameters(list), 0) << type;
    EXPECT_EQ(list.size(), 1u) << type;  // left for the caller to show "n/a"
  }
}

// Values 0 to 64 are spread over the range of the setting. CutOff at 1 is 200 + 4800 / 64 = 275,
// and an equaliser band at 16 is 16 * 20 / 64 - 10 = -5. Values outside 0 to 64 are limited first,
// so -9 gives Resonance 0. In the equaliser ids 10 to 16 reach F1 to F7, and id 0 reaches F7 too.
TEST(ShapingEffects, ControllerValuesMapAndClamp) {
  struct Case {
    int32_t type, id, value;
    const char* key;
    int32_t expected;
  } cases[] = {
      {5, 1, 0, "Speed", 1},        {5, 1, 64, "Speed", 64},      {5, 1, 33, "Speed", 33},
      {5, 6, 20, "InputLevel", 20}, {6, 10, 64, "F1", 10},        {6, 16, 0, "F7", -10},
      {6, 0, 64, "F7", 10},         {6, 12, 16, "F3", -5},        {6, 5, 99, "Mix", 64},
      {7, 5, 7, "Mix", 7},          {7, 1, 64, "SemiTones", 3},   {8, 1, 64, "CutOff", 5000},
      {8, 1, 0, "CutOff", 200},     {8, 1, 1, "CutOff", 275},     {8, 2, 64, "Resonance", 64},
      {8, 2, -9, "Resonance", 0},   {8, 3, 64, "Gain", 0},        {10, 1, 64, "Bass", 64},
      {10, 2, 0, "Middle", 0},      {10, 3, 200, "Treble", 64},   {10, 4, 10, "Treble", 32},
      {9, 1, 0, "Level", 32},       {11, 6, 0, "InputLevel", 48}, {12, 5, 0, "Mix", 64},
  };
  for (const Case& c : cases) {
    // A new effect for each row lets a row show that an id is ignored: the setting keeps its
    // default, as SemiTones does at 3. Types 9, 11 and 12 ignore even the ids for level and mix.
    std::unique_ptr<Effect> effect = CreateEffect(c.type);
    effect->Init(kEffectSampleRate, c.type);
    effect->SetParameter(c.id, c.value);
    EXPECT_EQ(Saved(*effect, c.key), c.expected) << c.type << " id " << c.id << " = " << c.value;
  }
}

}  // namespace
