// Creation, settings, controller parameters and controls of all twelve effect types, driven through the
// common interface, and the consistency of each type's parameter table.
#include "effects/effect_parameters.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "effects/chorus_line.h"
#include "effects/compressor_line.h"
#include "effects/delay_line.h"
#include "effects/distortion_line.h"
#include "effects/effect_types.h"
#include "effects/equalizer_line.h"
#include "effects/filter_line.h"
#include "effects/noise_gate_line.h"
#include "effects/phaser_line.h"
#include "effects/pitch_shifter_line.h"
#include "effects/reverb_line.h"
#include "effects/tone_line.h"
#include "effects/tremolo_line.h"
#include "foundation/xml_keys.h"
#include "platform/text_encoding.h"

namespace {

// Drives every effect type through the shared Effect interface and compares it with expectations
// written out by hand here. AllTypes holds the key ranges and defaults; the settings tests turn
// them into XML blocks, load those into fresh effects, call Init and read the result back through
// Saved. The block tests run two equal effects side by side, one sample at a time and in blocks,
// and require identical output. The last test takes the opposite direction and walks the effects'
// own parameter rows, checking that they agree with themselves.
struct Key {
  const char* key;
  int32_t low, high;
  int32_t missing;  // what a block without the key loads as
  int32_t initial;  // the class default
};

// One expected row per effect type. `effectClass` can be a reference because type_info objects
// live as long as the program. In `parameters`, an empty list and nullopt mean different things:
// the pitch shifter's empty list says that it offers Level and Mix alone, while nullopt says that
// ListParameters returns 0 and offers nothing.
struct TypeCase {
  int32_t type;
  const std::type_info& effectClass;
  const char* title;
  std::vector<Key> keys;  // in the order they are written
  // The class's own controller parameters, after "Level" and "Mix"; none for a type without any.
  std::optional<std::vector<EffectParameter>> parameters;
};

// Puts the two keys shared by all types in front of the type's own. The position matters, since
// SavedValuesLoadBackUnchanged compares key order as well as values. Only the default of Mix
// differs between types, 32 or 64, so it is the one common value passed in.
std::vector<Key> WithCommonKeys(int32_t mix, std::vector<Key> own) {
  std::vector<Key> keys = {{"InputLevel", 0, 64, 0, 48}, {"Mix", 0, 64, 0, mix}};
  keys.insert(keys.end(), own.begin(), own.end());
  return keys;
}

// The table is built on the first call and then shared by reference, so tests must treat it as
// read-only. A changed range, default or key order in an effect has to be repeated here by hand;
// that duplication is what lets the tests notice an accidental change.
const std::vector<TypeCase>& AllTypes() {
  static const std::vector<TypeCase> types = {
      {1,
       typeid(DelayLine),
       "#FFFFFFDigital Delay",
       WithCommonKeys(32,
                      {{"Delay", 1, 1000, 1, 500}, {"Feedback", 0, 64, 0, 32}, {"Brightness", 0, 64, 0, 64}}),
       {{{"Delay", 1}, {"Feedback", 2}}}},
      {2,
       typeid(ChorusLine),
       "#FFFFFFChorus",
       WithCommonKeys(32, {{"Width", 0, 64, 0, 32}, {"Speed", 1, 64, 1, 16}, {"Feedback", 0, 64, 0, 32}}),
       {{{"Speed", 1}, {"Depth", 2}, {"Feedback", 3}}}},
      {3,
       typeid(ReverbLine),
       "#FFFFFFDigital Reverb",
       WithCommonKeys(32, {{"Delay", 1, 250, 1, 32},
                           {"HallSize", 0, 64, 0, 32},
                           {"LoPassFreq", 0, 64, 0, 32},
                           {"HiPassFreq", 0, 64, 0, 32}}),
       {{{"Delay", 1}, {"Hall Size", 2}}}},
      {4,
       typeid(PhaserLine),
       "#FFFFFFPhaser",
       WithCommonKeys(32, {{"Rate", 1, 64, 1, 32}, {"Feedback", 0, 64, 0, 32}, {"Depth", 0, 64, 0, 32}}),
       {{{"Rate", 1}, {"Depth", 2}, {"Feedback", 3}}}},
      {5,
       typeid(TremoloLine),
       "#FFFFFFTremolo",
       WithCommonKeys(64, {{"Speed", 1, 64, 1, 32}}),
       {{{"Speed", 1}}}},
      {6,
       typeid(EqualizerLine),
       "#FFFFFFGraphic EQ",
       WithCommonKeys(64, {{"F1", -10, 10, 0, 0},
                           {"F2", -10, 10, 0, 0},
                           {"F3", -10, 10, 0, 0},
                           {"F4", -10, 10, 0, 0},
                           {"F5", -10, 10, 0, 0},
                           {"F6", -10, 10, 0, 0},
                           {"F7", -10, 10, 0, 0}}),
       {{{"100", 10}, {"200", 11}, {"400", 12}, {"800", 13}, {"1.6K", 14}, {"3.2K", 15}, {"6.4K", 16}}}},
      {7,
       typeid(PitchShifterLine),
       "#FFFFFFPitch Shifter",
       WithCommonKeys(64, {{"SemiTones", -48, 48, 0, 3}}),
       {{}}},
      {8,
       typeid(FilterLine),
       "#FFFFFFFilter Factory",
       WithCommonKeys(64, {{"Resonance", 0, 64, 0, 32},
                           {"CutOff", 200, 5000, 200, 2600},
                           {"Type", 1, 4, 4, 4},  // no output named: the band pass
                           {"Gain", 0, 64, 0, 0}}),
       {{{"Frequency", 1}, {"Resonance", 2}}}},
      {9, typeid(DistortionLine), "Overdrive",
       WithCommonKeys(32, {{"Level", 0, 64, 0, 32}, {"Drive", 0, 64, 0, 32}}), std::nullopt},
      {10,
       typeid(ToneLine),
       "#FFFFFFTone Boost",
       WithCommonKeys(64, {{"Bass", 0, 64, 0, 32}, {"Middle", 0, 64, 0, 32}, {"Treble", 0, 64, 0, 32}}),
       {{{"Bass", 1}, {"Middle", 2}, {"Treble", 3}}}},
      {11, typeid(NoiseGateLine), "#FFFFFFNoise Gate",
       WithCommonKeys(
           64, {{"Threshold", 1, 64, 1, 8}, {"Attack", 10, 250, 10, 10}, {"Release", 100, 1000, 100, 250}}),
       std::nullopt},
      {12, typeid(CompressorLine), "#FFFFFFCompressor",
       WithCommonKeys(64, {{"Threshold", 0, 96, 0, 48},
                           {"Attack", 1, 100, 1, 10},
                           {"Release", 10, 1000, 10, 250},
                           {"Ratio", 2, 10, 2, 6}}),
       std::nullopt},
  };
  return types;
}

XmlDocNode NewNode() {
  return XmlDocNode::CreateTop(u"Effect", false);
}

// Returns an effect that holds its defaults and is ready to process. The pointer is used
// unchecked, so `type` must be one that CreateEffect knows;
// CreateEffectMakesEachClassWithItsDefaults is the test that asserts this for each type in the
// table.
std::unique_ptr<Effect> MakeEffect(int32_t type) {
  std::unique_ptr<Effect> effect = CreateEffect(type);
  effect->Init(kEffectSampleRate, type);
  return effect;
}

// The attribute names of a stored block, in order.
std::vector<std::string> KeysOf(const XmlDocNode& node) {
  std::vector<std::string> keys;
  for (const XmlAttr& attribute : node.Data()->attributes) keys.push_back(Utf16ToUtf8(attribute.name));
  return keys;
}

// One key as the effect saves it; -999 when it writes no such key.
int32_t Saved(const Effect& effect, const char* key) {
  // A fresh node per call means the value read can only come from this save. The fallback of -999
  // lies below every range in the table, the lowest being -48, so a key that was not written fails
  // any comparison instead of passing as a real setting.
  const XmlDocNode node = NewNode();
  effect.SaveSettings(node);
  return XmlGetInt(node, key, -999);
}

// The common rows and then the effect's own.
std::vector<EffectParameterRow> AllRows(const Effect& effect) {
  // The rows are copied into a vector of their own, which lets KnobsFollowThePanelLayout pass a
  // temporary effect and still loop over the result after that effect is gone.
  std::vector<EffectParameterRow> rows(Effect::CommonParameters().begin(), Effect::CommonParameters().end());
  rows.insert(rows.end(), effect.Parameters().rows.begin(), effect.Parameters().rows.end());
  return rows;
}

TEST(EffectParameters, CreateEffectMakesEachClassWithItsDefaults) {
  for (const TypeCase& t : AllTypes()) {
    std::unique_ptr<Effect> effect = CreateEffect(t.type);
    // Must be an ASSERT, because the next lines dereference the pointer.
    ASSERT_TRUE(effect) << t.type;
    // typeid of the dereferenced pointer yields the dynamic class, so this catches a type number
    // wired to the wrong subclass.
    EXPECT_EQ(typeid(*effect), t.effectClass) << t.type;
    EXPECT_STREQ(effect->Title(), t.title);
    // Read before Init on purpose: the defaults have to be in place from construction, not filled
    // in by Init.
    for (const Key& k : t.keys) EXPECT_EQ(Saved(*effect, k.key), k.initial) << t.type << " " << k.key;
    EXPECT_EQ(effect->Init(kEffectSampleRate, t.type), 1) << t.type;
    EXPECT_EQ(effect->TypeNumber(), t.type);
  }
}

TEST(EffectParameters, SavedValuesLoadBackUnchanged) {
  // A different in-range value under every key: the block must come back with the same keys, in the same
  // order, holding the same values.
  for (const TypeCase& t : AllTypes()) {
    const XmlDocNode stored = NewNode();
    std::vector<std::string> names;
    int32_t i = 0;
    for (const Key& k : t.keys) {
      // The modulus is the number of values in the range, so the result can't leave it, and the
      // growing multiple of 7 spreads neighbouring keys apart. For the delay this stores
      // InputLevel 7, Mix 14, Delay 1 + 21 = 22, Feedback 28 and Brightness 35. For the
      // equalizer's F1, 21 % 21 is 0, which gives the low end, -10, and F2 gets -10 + 7 = -3.
      XmlSetInt(stored, k.key, k.low + (7 * ++i) % (k.high - k.low + 1));
      names.push_back(k.key);
    }
    std::unique_ptr<Effect> effect = CreateEffect(t.type);
    EXPECT_EQ(effect->LoadSettings(stored), 1);
    // Init sits between loading and saving so that the test also fails if it resets settings that
    // were just loaded.
    effect->Init(kEffectSampleRate, t.type);
    const XmlDocNode saved = NewNode();
    EXPECT_EQ(effect->SaveSettings(saved), 1);
    EXPECT_EQ(KeysOf(saved), names) << t.type;
    // Comparing the rendered text covers the values; the key list above it is compared separately
    // so that a wrong or misplaced key is easy to spot in the failure message.
    EXPECT_EQ(XmlRender(saved, false), XmlRender(stored, false)) << t.type;
  }
}

TEST(EffectParameters, MissingKeysLoadAsZeroWithinTheirRange) {
  for (const TypeCase& t : AllTypes()) {
    std::unique_ptr<Effect> effect = CreateEffect(t.type);
    // An empty block overwrites the defaults instead of leaving them alone. Each absent key counts
    // as 0 and is then brought into range: Delay becomes 1, CutOff 200, Ratio 2. The filter's Type
    // is the exception, since 0 selects 4 there and not the nearest limit, 1.
    effect->LoadSettings(NewNode());
    effect->Init(kEffectSampleRate, t.type);
    for (const Key& k : t.keys) EXPECT_EQ(Saved(*effect, k.key), k.missing) << t.type << " " << k.key;
    int16_t block[512];
    // The product passes the 16-bit limit at n = 338, where 32786 wraps to -32750, so the ramp
    // contains a full-scale jump. The output is not compared; the block only has to run with these
    // minimal settings.
    for (int32_t n = 0; n < 512; ++n) block[n] = static_cast<int16_t>(n * 97);
    effect->ProcessBlock(block, 512);
  }
}

TEST(EffectParameters, HostileValuesStayInRangeAndGiveBoundedOutput) {
  // The same text goes under every key of a block, so one value can be legal for one key and out
  // of range for another: 200 fits Delay but not Feedback, and 97 is one above the compressor's
  // highest Threshold. The list also has both ends of int32_t and a text that is no number.
  for (const char* value : {"0", "-1", "-2147483648", "2147483647", "200", "90", "97", "junk"}) {
    for (const TypeCase& t : AllTypes()) {
      const std::string label = std::to_string(t.type) + " " + value;
      const XmlDocNode stored = NewNode();
      for (const Key& k : t.keys) XmlSetText(stored, k.key, value);
      std::unique_ptr<Effect> effect = CreateEffect(t.type);
      effect->LoadSettings(stored);
      effect->Init(kEffectSampleRate, t.type);
      for (const Key& k : t.keys) {
        // Checked before any audio is processed, so a range failure points at loading or Init and
        // not at the processing code.
        const int32_t saved = Saved(*effect, k.key);
        EXPECT_GE(saved, k.low) << label << " " << k.key;
        EXPECT_LE(saved, k.high) << label << " " << k.key;
      }
      // The fixed seed is set anew for each combination, so they all get the same input and a
      // failure can be repeated.
      std::mt19937 random(11);
      std::uniform_int_distribution<int32_t> sample(-32768, 32767);
      const bool bounded = t.type != ToneLine::kTypeNumber;  // the tone boost is unsaturated by design
      for (int32_t n = 0; n < 30000; ++n) {
        const int32_t out = effect->ProcessSample(sample(random));
        // The tone boost still processes all the samples; only the check on its output size is
        // skipped.
        if (!bounded) continue;
        // ASSERT leaves the whole test at the first bad sample, which avoids thousands of repeated
        // messages from one broken effect.
        ASSERT_GE(out, -32768) << label;
        ASSERT_LE(out, 32767) << label;
      }
      // An aux bus may sum far beyond 16 bits.
      for (int32_t x : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 0})
        for (int32_t n = 0; n < 100; ++n) effect->ProcessSample(x);
      // Blocks go through ProcessBlock; the sanitizers catch what goes wrong inside.
      int16_t block[512];
      for (int32_t round = 0; round < 20; ++round) {
        for (int16_t& s : block) s = static_cast<int16_t>(sample(random));
        effect->ProcessBlock(block, 512);
      }
    }
  }
}

// Two instances of a type with the same settings: every key at its low end, at its high end, or the defaults.
std::vector<std::unique_ptr<Effect>> LoadedPair(const TypeCase& t, int setting) {
  // The two effects are created separately so that neither sees the other's signal history. Any
  // difference in later output then comes from the way the samples were fed in, not from the
  // settings.
  std::vector<std::unique_ptr<Effect>> pair;
  for (int32_t copy = 0; copy < 2; ++copy) {
    std::unique_ptr<Effect> effect = CreateEffect(t.type);
    // For setting 0 LoadSettings is skipped altogether. Loading an empty block would not do,
    // because missing keys load as zero and not as the class defaults.
    if (setting != 0) {
      const XmlDocNode stored = NewNode();
      for (const Key& k : t.keys) XmlSetInt(stored, k.key, setting < 0 ? k.low : k.high);
      effect->LoadSettings(stored);
    }
    effect->Init(kEffectSampleRate, t.type);
    pair.push_back(std::move(effect));
  }
  return pair;
}

// Pieces of uneven sizes, around the 256 samples a block path works through at once.
constexpr int32_t kPieces[] = {1, 255, 256, 257, 700, 3, 1000, 2};

// Uses ProcessSample on one effect as the reference for ProcessWet on its twin. All types take
// part, including the two that the ProcessBlock comparison has to leave out.
TEST(EffectParameters, TheWetPathOfABlockIsItsSamplesOneAtATime) {
  for (const TypeCase& t : AllTypes()) {
    for (int setting : {-1, 0, 1}) {
      const std::string label = std::to_string(t.type) + " at " + std::to_string(setting);
      auto pair = LoadedPair(t, setting);
      // As loud as an aux bus may sum, so the saturations and the peak light take part.
      std::mt19937 random(5);
      // 1 << 20 is 1048576, 32 times the 16-bit full scale of 32768.
      std::uniform_int_distribution<int32_t> sample(-(1 << 20), 1 << 20);
      for (int32_t round = 0; round < 3; ++round) {
        // The effects are not reset between pieces or rounds, so delay lines, oscillators and
        // filters must carry their state across each boundary. A block path that drops or repeats
        // a sample at its end shows up in the next piece.
        for (int32_t size : kPieces) {
          std::vector<int32_t> block(static_cast<size_t>(size));
          for (int32_t& x : block) x = sample(random);
          std::vector<int32_t> expected;
          // The expected values have to be collected first, because ProcessWet overwrites `block`
          // in place.
          for (int32_t x : block) expected.push_back(pair[1]->ProcessSample(x));
          pair[0]->ProcessWet(block.data(), size);
          // Stops at the first mismatch: once the two states have drifted apart, later pieces
          // would differ as well and say nothing new.
          ASSERT_EQ(block, expected) << label << ", a piece of " << size;
        }
      }
      // The peak light is state outside the sample data, so it needs its own comparison after the
      // run.
      EXPECT_EQ(pair[0]->PeakLit(), pair[1]->PeakLit()) << label;
    }
  }
}

TEST(EffectParameters, ABlockGivesWhatItsSamplesGiveOneAtATime) {
  // The compressor follows each block's peak, and the pitch shifter works in bursts of its own.
  const std::set<int32_t> byTheBlock = {CompressorLine::kTypeNumber, PitchShifterLine::kTypeNumber};
  for (const TypeCase& t : AllTypes()) {
    // For these two the output depends on how the signal is cut into blocks, so blocks of one
    // sample can't serve as a reference.
    if (byTheBlock.contains(t.type)) continue;
    for (int setting : {-1, 0, 1}) {
      const std::string label = std::to_string(t.type) + " at " + std::to_string(setting);
      auto pair = LoadedPair(t, setting);
      std::mt19937 random(6);
      std::uniform_int_distribution<int32_t> sample(-32768, 32767);
      for (int32_t size : kPieces) {
        std::vector<int16_t> block(static_cast<size_t>(size));
        for (int16_t& x : block) x = static_cast<int16_t>(sample(random));
        std::vector<int16_t> expected = block;
        // Each sample is passed as a block of length 1 and replaced in place, so `expected` turns
        // from input into reference output.
        for (int16_t& x : expected) pair[1]->ProcessBlock(&x, 1);
        pair[0]->ProcessBlock(block.data(), size);
        ASSERT_EQ(block, expected) << label << ", a block of " << size;
      }
      EXPECT_EQ(pair[0]->PeakLit(), pair[1]->PeakLit()) << label;
    }
  }
}

TEST(EffectParameters, ParametersListLevelAndMixFirst) {
  const std::vector<EffectParameter> common = {{"Level", 6}, {"Mix", 5}};
  for (const TypeCase& t : AllTypes()) {
    // The stale entry tells the two outcomes apart: a type with parameters must replace the list,
    // and a type without any must leave it untouched.
    std::vector<EffectParameter> list = {{"stale", 99}};
    if (!t.parameters) {
      EXPECT_EQ(CreateEffect(t.type)->ListParameters(list), 0) << t.type;
      EXPECT_EQ(list.size(), 1u) << t.type;  // left for the caller to show "n/a"
      continue;
    }
    // The return value of 2 is not the number of entries; the delay, for one, lists four.
    EXPECT_EQ(CreateEffect(t.type)->ListParameters(list), 2) << t.type;
    std::vector<EffectParameter> expected = common;
    expected.insert(expected.end(), t.parameters->begin(), t.parameters->end());
    EXPECT_EQ(list, expected) << t.type;
  }
}

// Controllers send 0 to 64. Wide ranges are scaled: Delay at 32 gives 32 * 1000 / 64 = 500, the
// reverb's Delay at 1 gives 250 / 64 = 3 after truncation, CutOff at 1 gives 200 + 4800 / 64 =
// 275, and F3 at 16 gives -10 + 16 * 20 / 64 = -5. Ranges ending at 64 take the value as it is,
// clamped. Cases that expect a default show an id being ignored, as with id 9 on the delay. The
// equalizer differs: id 0 moves F7, whose listed id is 16.
TEST(EffectParameters, ControllerValuesMapAndClamp) {
  struct Case {
    int32_t type, id, value;
    const char* key;
    int32_t expected;
  } cases[] = {
      {1, 6, 20, "InputLevel", 20}, {1, 5, 10, "Mix", 10},        {1, 5, 99, "Mix", 64},
      {1, 1, 0, "Delay", 1},        {1, 1, 32, "Delay", 500},     {1, 1, 100, "Delay", 1000},
      {1, 2, 40, "Feedback", 40},   {1, 2, -4, "Feedback", 0},    {1, 9, 40, "Feedback", 32},
      {2, 1, 0, "Speed", 1},        {2, 1, 50, "Speed", 50},      {2, 2, 64, "Width", 64},
      {2, 2, 200, "Width", 64},     {2, 3, 10, "Feedback", 10},   {3, 1, 64, "Delay", 250},
      {3, 1, 1, "Delay", 3},        {3, 1, 0, "Delay", 1},        {3, 2, 64, "HallSize", 64},
      {3, 2, 90, "HallSize", 64},   {3, 3, 5, "HallSize", 32},    {4, 1, 0, "Rate", 1},
      {4, 1, 17, "Rate", 17},       {4, 2, 7, "Depth", 7},        {4, 3, 9, "Feedback", 9},
      {4, 6, -1, "InputLevel", 0},  {5, 1, 0, "Speed", 1},        {5, 1, 64, "Speed", 64},
      {5, 1, 33, "Speed", 33},      {5, 6, 20, "InputLevel", 20}, {6, 10, 64, "F1", 10},
      {6, 16, 0, "F7", -10},        {6, 0, 64, "F7", 10},         {6, 12, 16, "F3", -5},
      {6, 5, 99, "Mix", 64},        {7, 5, 7, "Mix", 7},          {7, 1, 64, "SemiTones", 3},
      {8, 1, 64, "CutOff", 5000},   {8, 1, 0, "CutOff", 200},     {8, 1, 1, "CutOff", 275},
      {8, 2, 64, "Resonance", 64},  {8, 2, -9, "Resonance", 0},   {8, 3, 64, "Gain", 0},
      {10, 1, 64, "Bass", 64},      {10, 2, 0, "Middle", 0},      {10, 3, 200, "Treble", 64},
      {10, 4, 10, "Treble", 32},    {9, 1, 0, "Level", 32},       {11, 6, 0, "InputLevel", 48},
      {12, 5, 0, "Mix", 64},
  };
  for (const Case& c : cases) {
    // A new effect per case keeps the defaults known, which is what makes "nothing changed" a
    // testable result.
    std::unique_ptr<Effect> effect = MakeEffect(c.type);
    effect->SetParameter(c.id, c.value);
    EXPECT_EQ(Saved(*effect, c.key), c.expected) << c.type << " id " << c.id << " = " << c.value;
  }
}

// Controls carry the parameter's own units instead of 0 to 64, so Delay at 1500 is clamped to
// 1000. The equalizer's sliders run upside down: the stored value is 10 minus the position, so 0
// gives 10, 7 gives 3 and 20 gives -10. Type falls back to 4 for both 0 and 9. The reverb's
// control 4 appears twice to show that it sets HiPassFreq and leaves LoPassFreq at 32.
TEST(EffectParameters, ControlsSetTheirParameterWithinItsRange) {
  struct Case {
    int32_t type, control, value;
    const char* key;
    int32_t expected;
  } cases[] = {
      {1, 1, 99, "Mix", 64},        {1, 30, -5, "InputLevel", 0},
      {1, 2, 1500, "Delay", 1000},  {1, 2, 0, "Delay", 1},
      {1, 3, 40, "Feedback", 40},   {1, 4, 63, "Brightness", 63},
      {1, 9, 5, "Feedback", 32},    {2, 2, 0, "Speed", 1},
      {2, 3, 70, "Width", 64},      {2, 4, 12, "Feedback", 12},
      {3, 2, 300, "Delay", 250},    {3, 3, 5, "HallSize", 5},
      {3, 4, 20, "HiPassFreq", 20}, {3, 4, 20, "LoPassFreq", 32},
      {4, 2, 17, "Rate", 17},       {4, 3, -3, "Depth", 0},
      {4, 4, 9, "Feedback", 9},     {5, 2, -7, "Speed", 1},
      {6, 2, 0, "F1", 10},          {6, 8, 20, "F7", -10},
      {6, 5, 7, "F4", 3},           {7, 2, -12, "SemiTones", -12},
      {7, 2, 60, "SemiTones", 48},  {8, 2, 100, "CutOff", 200},
      {8, 3, 64, "Resonance", 64},  {8, 4, 64, "Gain", 64},
      {8, 6, 2, "Type", 2},         {8, 6, 0, "Type", 4},
      {8, 6, 9, "Type", 4},         {9, 6, 99, "Drive", 64},
      {9, 2, 16, "Level", 16},      {9, 1, 0, "Mix", 0},
      {10, 3, 10, "Bass", 10},      {10, 4, 20, "Middle", 20},
      {10, 5, 99, "Treble", 64},    {11, 3, 0, "Threshold", 1},
      {11, 4, 0, "Attack", 10},     {11, 5, 1 << 30, "Release", 1000},
      {12, 3, 97, "Threshold", 96}, {12, 4, 0, "Attack", 1},
      {12, 5, 0, "Release", 10},    {12, 6, 3, "Ratio", 3},
      {12, 6, 12, "Ratio", 10},     {12, 30, 20, "InputLevel", 20},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Effect> effect = MakeEffect(c.type);
    effect->ApplyControl(c.control, c.value);
    EXPECT_EQ(Saved(*effect, c.key), c.expected) << c.type << " control " << c.control << " = " << c.value;
  }
}

// Knobs are compared in row order, which need not run left to right: the chorus lists Depth at x =
// 120 before Speed at x = 40. Captions can differ from the stored keys, as Depth does for Width. A
// knob can also cover less than the stored range: Semitone turns from -12 to 12, although the key
// accepts -48 to 48. The equalizer has no knobs at all.
TEST(EffectParameters, KnobsFollowThePanelLayout) {
  // Control id, caption, range and centre.
  using Knob = std::tuple<int32_t, std::string, int32_t, int32_t, int32_t, int32_t>;
  struct Case {
    int32_t type;
    std::vector<Knob> knobs;  // in the order of their rows
  } cases[] = {
      {1, {{2, "Delay", 1, 1000, 40, 70}, {3, "Feedback", 0, 64, 120, 70}, {4, "Filter", 0, 64, 200, 70}}},
      {2, {{3, "Depth", 0, 64, 120, 70}, {2, "Speed", 1, 64, 40, 70}, {4, "Feedback", 0, 64, 200, 70}}},
      {3, {{2, "Delay", 1, 250, 40, 70}, {3, "Hall Size", 0, 64, 120, 70}, {4, "Filter", 0, 64, 200, 70}}},
      {4, {{2, "Rate", 1, 64, 40, 70}, {4, "Feedback", 0, 64, 200, 70}, {3, "Depth", 0, 64, 120, 70}}},
      {5, {{2, "Speed", 1, 64, 40, 70}}},
      {6, {}},
      {7, {{2, "Semitone", -12, 12, 40, 70}}},
      {8,
       {{3, "Resonance", 0, 64, 120, 95}, {2, "Frequency", 200, 5000, 45, 95}, {4, "Gain", 0, 64, 195, 95}}},
      {9, {{2, "Level", 0, 64, 120, 70}, {6, "Drive", 0, 64, 40, 70}}},
      {10, {{3, "Bass", 0, 64, 40, 70}, {4, "Middle", 0, 64, 120, 70}, {5, "Treble", 0, 64, 200, 70}}},
      {11,
       {{3, "Level", 1, 64, 40, 70}, {4, "Attack", 10, 250, 120, 70}, {5, "Release", 100, 1000, 200, 70}}},
      {12,
       {{3, "Threshold", 0, 96, 40, 95}, {4, "Attack", 1, 100, 120, 95}, {5, "Release", 10, 1000, 200, 95}}},
  };
  for (const Case& c : cases) {
    std::vector<Knob> knobs;
    for (const EffectParameterRow& row : AllRows(*CreateEffect(c.type))) {
      if (row.HasKnob())
        knobs.emplace_back(row.controlId, row.name, row.KnobLow(), row.KnobHigh(), row.knob.x, row.knob.y);
    }
    EXPECT_EQ(knobs, c.knobs) << c.type;
  }
}

TEST(EffectParameters, EveryTableIsConsistent) {
  // Counts up to kEffectTypeCount rather than looping over AllTypes, so a newly added type is
  // checked here even before it has an entry in that table.
  for (int32_t type = 1; type <= kEffectTypeCount; ++type) {
    std::unique_ptr<Effect> effect = MakeEffect(type);
    const std::vector<EffectParameterRow> rows = AllRows(*effect);
    // These sets are filled by the insert calls in the checks below. A null key or an id of 0
    // means "none"; the short-circuit in each check keeps such rows out of the sets, so several
    // rows may lack a key, control or controller.
    std::set<std::string> keys;
    std::set<int32_t> controls, controllers;
    for (const EffectParameterRow& row : rows) {
      const std::string label = std::to_string(type) + " " + (row.key ? row.key : row.name);
      EXPECT_TRUE(row.key || row.controlId != 0) << label << ": neither stored nor edited";
      // Keys, controls and controller parameters are each unique.
      EXPECT_TRUE(!row.key || keys.insert(row.key).second) << label;
      EXPECT_TRUE(row.controlId == 0 || controls.insert(row.controlId).second) << label;
      EXPECT_TRUE(row.controller.id == 0 || controllers.insert(row.controller.id).second) << label;
      EXPECT_LT(row.low, row.high) << label;
      // `outside` is optional; where present, it must itself be a legal value, as the filter's
      // Type shows by storing 4 for out-of-range input.
      if (row.outside) {
        EXPECT_GE(*row.outside, row.low) << label;
        EXPECT_LE(*row.outside, row.high) << label;
      }
      if (row.HasKnob()) {
        EXPECT_NE(row.controlId, 0) << label;
        EXPECT_STRNE(row.name, "") << label;
        // The knob may span less than the stored range but never more, otherwise part of its
        // travel would be clamped away.
        EXPECT_LE(row.low, row.KnobLow()) << label;
        EXPECT_LT(row.KnobLow(), row.KnobHigh()) << label;
        EXPECT_LE(row.KnobHigh(), row.high) << label;
        EXPECT_GT(row.knob.x, 0) << label;  // within the 240 x 200 panel
        EXPECT_LT(row.knob.x, 240) << label;
        EXPECT_GT(row.knob.y, 0) << label;
        EXPECT_LT(row.knob.y, 200) << label;
      }
      // What a row writes, it reads back.
      for (int32_t value : {row.low, row.high}) {
        // Since low and high differ, a Write that does nothing or a Read of the wrong field fails
        // for at least one of them.
        row.Write(*effect, value);
        EXPECT_EQ(row.Read(*effect), value) << label;
      }
    }
    // Every listed controller parameter reaches its row, and the ends of the controller's range differ.
    std::vector<EffectParameter> list;
    // Types without controller parameters have nothing left to check.
    if (effect->ListParameters(list) == 0) continue;
    for (const EffectParameter& listed : list) {
      const std::string label = std::to_string(type) + " " + listed.name;
      const EffectParameterRow* row = nullptr;
      // The rows include the common ones, because the list also holds Level and Mix. The search
      // doesn't stop at a match, which is harmless as controller ids were shown above to be
      // unique.
      for (const EffectParameterRow& r : rows)
        if (r.controller.id == listed.id) row = &r;
      ASSERT_TRUE(row) << label;
      EXPECT_STREQ(row->name, listed.name.c_str()) << label;
      std::vector<int32_t> reached;
      for (int32_t value : {0, 64}) {
        effect->SetParameter(listed.id, value);
        reached.push_back(row->Read(*effect));
        // Compares the whole route through SetParameter with the row's own conversion followed by
        // its limit. For CutOff the two ends arrive as 200 and 5000.
        EXPECT_EQ(reached.back(), row->Limit(row->FromController(value))) << label;
      }
      // Guards against a listed parameter that a controller can't move, for example one whose
      // converted values are all clamped to the same limit.
      EXPECT_NE(reached[0], reached[1]) << label;
    }
  }
}

}  // namespace
