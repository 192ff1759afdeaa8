// Settings and controller parameters of every effect type, driven through the common interface.
#include <gtest/gtest.h>

#include "tests/effects/effect_settings_support.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "effects/effect_types.h"
#include "foundation/xml_keys.h"
#include "platform/text_encoding.h"

namespace {

// Both bounds are inclusive and describe the value found after saving. The low bound doubles as
// the value expected for a key that was absent on load, so it has to be the in-range number
// nearest to zero.
struct KeyRange {
  const char* key;
  int32_t low, high;
};

struct TypeKeys {
  int32_t type;
  std::vector<KeyRange> keys;  // in the order they are written
};

// Built on the first call and shared by reference between the tests. The rows cover types 1 to 4.
const std::vector<TypeKeys>& AllTypes() {
  static const std::vector<TypeKeys> types = {
      {1,
       {{"InputLevel", 0, 64},
        {"Mix", 0, 64},
        {"Delay", 1, 1000},
        {"Feedback", 0, 64},
        {"Brightness", 0, 64}}},
      {2, {{"InputLevel", 0, 64}, {"Mix", 0, 64}, {"Width", 0, 64}, {"Speed", 1, 64}, {"Feedback", 0, 64}}},
      {3,
       {{"InputLevel", 0, 64},
        {"Mix", 0, 64},
        {"Delay", 1, 250},
        {"HallSize", 0, 64},
        {"LoPassFreq", 0, 64},
        {"HiPassFreq", 0, 64}}},
      {4, {{"InputLevel", 0, 64}, {"Mix", 0, 64}, {"Rate", 1, 64}, {"Feedback", 0, 64}, {"Depth", 0, 64}}},
  };
  return types;
}

TEST(EffectSettings, SavedValuesLoadBackUnchanged) {
  for (const TypeKeys& t : AllTypes()) ExpectSettingsRoundTrip(t.type, t.keys);
}

// An absent key counts as zero and is then brought into the knob's range. Mix therefore saves 0,
// while Delay, Speed and Rate, whose ranges start at 1, save 1.
TEST(EffectSettings, MissingKeysReadAsZeroWithinTheKnobRange) {
  for (const TypeKeys& t : AllTypes()) {
    std::unique_ptr<Effect> effect = CreateEffect(t.type);
    effect->LoadSettings(NewNode());
    for (const KeyRange& k : t.keys) EXPECT_EQ(Saved(*effect, k.key), k.low) << t.type << " " << k.key;
  }
}

TEST(EffectSettings, HostileValuesGiveBoundedOutput) {
  // The list holds both ends of the 32-bit range and a word that is no number. 200 and 90 lie
  // above the 0 to 64 knobs but inside the Delay ranges, so one load mixes clamped and accepted
  // values.
  for (const char* value : {"0", "-1", "-2147483648", "2147483647", "200", "90", "junk"}) {
    for (const TypeKeys& t : AllTypes()) {
      std::unique_ptr<Effect> effect = LoadHostileSettings(t.type, t.keys, value);
      // The fixed seed is set anew for each pairing of value and type, so a failure can be
      // repeated.
      std::mt19937 random(11);
      ProcessRandomSamples(*effect, 30000, true, random, std::to_string(t.type) + " " + value);
      ProcessRandomBlock(*effect, random);
    }
  }
}

TEST(EffectSettings, ParametersListLevelAndMixFirst) {
  const std::vector<EffectParameter> common = {{"Level", 6}, {"Mix", 5}};
  struct Case {
    int32_t type;
    std::vector<EffectParameter> own;
  } cases[] = {
      {1, {{"Delay", 1}, {"Feedback", 2}}},
      {2, {{"Speed", 1}, {"Depth", 2}, {"Feedback", 3}}},
      {3, {{"Delay", 1}, {"Hall Size", 2}}},
      {4, {{"Rate", 1}, {"Depth", 2}, {"Feedback", 3}}},
  };
  for (const Case& c : cases) {
    // The stale entry must be gone afterwards, which shows that the list is replaced and not
    // appended to.
    std::vector<EffectParameter> list = {{"stale", 99}};
    // The result is 2 for each type, although the lists hold four or five entries, so it must not
    // be taken for the list's length.
    EXPECT_EQ(CreateEffect(c.type)->ListParameters(list), 2);
    std::vector<EffectParameter> expected = common;
    expected.insert(expected.end(), c.own.begin(), c.own.end());
    EXPECT_EQ(list, expected) << c.type;
  }
}

// A delay time scales the 0 to 64 controller value to its own maximum: 32 * 1000 / 64 = 500 for
// type 1, and 1 * 250 / 64 = 3 for type 3. Zero is raised to 1. An id the type lacks, such as 9
// for type 1, leaves the default of 32 in place.
TEST(EffectSettings, ControllerValuesMapAndClamp) {
  struct Case {
    int32_t type, id, value;
    const char* key;
    int32_t expected;
  } cases[] = {
      {1, 6, 20, "InputLevel", 20}, {1, 5, 10, "Mix", 10},      {1, 5, 99, "Mix", 64},
      {1, 1, 0, "Delay", 1},        {1, 1, 32, "Delay", 500},   {1, 1, 100, "Delay", 1000},
      {1, 2, 40, "Feedback", 40},   {1, 2, -4, "Feedback", 0},  {1, 9, 40, "Feedback", 32},
      {2, 1, 0, "Speed", 1},        {2, 1, 50, "Speed", 50},    {2, 2, 64, "Width", 64},
      {2, 2, 200, "Width", 64},     {2, 3, 10, "Feedback", 10}, {3, 1, 64, "Delay", 250},
      {3, 1, 1, "Delay", 3},        {3, 1, 0, "Delay", 1},      {3, 2, 64, "HallSize", 64},
      {3, 2, 90, "HallSize", 64},   {3, 3, 5, "HallSize", 32},  {4, 1, 0, "Rate", 1},
      {4, 1, 17, "Rate", 17},       {4, 2, 7, "Depth", 7},      {4, 3, 9, "Feedback", 9},
      {4, 6, -1, "InputLevel", 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Effect> effect = CreateEffect(c.type);
    effect->Init(kEffectSampleRate, c.type);
    effect->SetParameter(c.id, c.value);
    EXPECT_EQ(Saved(*effect, c.key), c.expected) << c.type << " id " << c.id << " = " << c.value;
  }
}

}  // namespace
