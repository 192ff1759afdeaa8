#pragma once
// Reading back what an effect stores.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "effects/effect.h"
#include "effects/effect_types.h"
#include "foundation/xml_keys.h"
#include "platform/text_encoding.h"

inline XmlDocNode NewNode() {
  return XmlDocNode::CreateTop(u"Effect", false);
}

// The attribute names of a stored block, in order.
inline std::vector<std::string> KeysOf(const XmlDocNode& node) {
  std::vector<std::string> keys;
  for (const XmlAttr& attribute : node.Data()->attributes) keys.push_back(Utf16ToUtf8(attribute.name));
  return keys;
}

// One key as the effect saves it; -999 when it writes no such key.
inline int32_t Saved(const Effect& effect, const char* key) {
  const XmlDocNode node = NewNode();
  effect.SaveSettings(node);
  return XmlGetInt(node, key, -999);
}

// Stores a different in-range value under every key of `type`, loads and re-saves: the block must come back
// with the same keys, in the same order, holding the same values. `keys` hold {key, low, high, ...}.
template <typename Key>
void ExpectSettingsRoundTrip(int32_t type, const std::vector<Key>& keys) {
  const XmlDocNode stored = NewNode();
  std::vector<std::string> names;
  int32_t i = 0;
  for (const Key& k : keys) {
    XmlSetInt(stored, k.key, k.low + (7 * ++i) % (k.high - k.low + 1));
    names.push_back(k.key);
  }
  std::unique_ptr<Effect> effect = CreateEffect(type);
  ASSERT_TRUE(effect) << type;
  EXPECT_EQ(effect->LoadSettings(stored), 1);
  effect->Init(kEffectSampleRate, type);
  const XmlDocNode saved = NewNode();
  EXPECT_EQ(effect->SaveSettings(saved), 1);
  EXPECT_EQ(KeysOf(saved), names) << type;
  EXPECT_EQ(XmlRender(saved, false), XmlRender(stored, false)) << type;
}

// An effect of `type` loaded from a block holding `value` under every key: each key must come back within its
// range. Returns the initialised effect.
template <typename Key>
std::unique_ptr<Effect> LoadHostileSettings(int32_t type, const std::vector<Key>& keys, const char* value) {
  const XmlDocNode stored = NewNode();
  for (const Key& k : keys) XmlSetText(stored, k.key, value);
  std::unique_ptr<Effect> effect = CreateEffect(type);
  effect->LoadSettings(stored);
  effect->Init(kEffectSampleRate, type);
  for (const Key& k : keys) {
    const int32_t saved = Saved(*effect, k.key);
    EXPECT_GE(saved, k.low) << type << " " << k.key << "=" << value;
    EXPECT_LE(saved, k.high) << type << " " << k.key << "=" << value;
  }
  return effect;
}

// Feeds `count` random 16-bit samples through ProcessSample; with `bounded` every output must fit 16 bits.
inline void ProcessRandomSamples(Effect& effect, int32_t count, bool bounded, std::mt19937& random,
                                 const std::string& label) {
  std::uniform_int_distribution<int32_t> sample(-32768, 32767);
  for (int32_t n = 0; n < count; ++n) {
    const int32_t out = effect.ProcessSample(sample(random));
    if (!bounded) continue;
    ASSERT_GE(out, -32768) << label;
    ASSERT_LE(out, 32767) << label;
  }
}

// One block of random samples through ProcessBlock (sanitizers catch what goes wrong inside).
inline void ProcessRandomBlock(Effect& effect, std::mt19937& random) {
  std::uniform_int_distribution<int32_t> sample(-32768, 32767);
  int16_t block[512];
  for (int16_t& s : block) s = static_cast<int16_t>(sample(random));
  effect.ProcessBlock(block, 512);
}
