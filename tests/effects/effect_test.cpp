/*
 * Tests what effects inherit from their base class: the input level and wet/dry mix of a block,
 * the saturation with its peak light, the routing of messages, the rebuilding of the panel and the
 * default parameter list. A minimal subclass with an easily recognised wet signal stands in for a
 * real effect and opens the protected saturation to the tests. The panel test uses the delay
 * effect, as it needs a real panel.
 */
#include "effects/effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/delay_line.h"
#include "effects/effect_panel.h"

namespace {

// The wet path is the negated input, so wet and dry shares can be told apart.
class InvertingEffect final : public Effect {
 public:
  InvertingEffect() : Effect("#FFFFFFTest") {}
  int32_t Init(int32_t sampleRate, int32_t typeNumber) override { return BeginInit(sampleRate, typeNumber); }
  // Negating -32768 gives 32768, one more than 16 bits can hold, so even this simple wet path
  // needs the saturation.
  int32_t ProcessSample(int32_t x) override { return SaturateAndFlag(-x); }
  void ProcessBlock(int16_t* samples, int32_t count) override { StandardBlock(*this, samples, count); }
  using Effect::SaturateAndFlag;
};

// Answers every event with its own number.
class Answering : public TObject {
 public:
  // The echoed number shows the caller that a message arrived here, while a reply of 0 shows that
  // it was stopped on the way.
  int32_t HandleMessage(uint32_t event, uintptr_t, intptr_t) override { return static_cast<int32_t>(event); }
};

// The input is first scaled by level / 64, then wet * mix and dry * (64 - mix) are added and
// shifted down by 6. With level 48, a sample of 1000 becomes 750; at mix 32 the wet -750 and the
// dry 750 cancel to 0.
TEST(Effect, StandardBlockMixesWetAndDryAfterTheInputLevel) {
  struct Case {
    int32_t mix, inputLevel;
    int16_t sample, expected;
  } cases[] = {
      {0, 64, 1000, 1000},      // unchanged
      {0, 48, 1000, 750},       // dry scaled by the input level
      {64, 64, 1000, -1000},    // wet only
      {32, 48, 1000, 0},        // half of each
      {16, 64, -1001, -501},    // (16 * 1001 - 48 * 1001) >> 6 rounds down
      {0, 48, -1, -1},          // the input shift is arithmetic
      {64, 64, -32768, 32767},  // the wet path saturates
      {48, 0, 12345, 0},        // no input at all
  };
  for (const Case& c : cases) {
    InvertingEffect effect;
    effect.Init(kEffectSampleRate, 99);
    effect.ApplyControl(kMixFaderId, c.mix);
    effect.ApplyControl(kInputFaderId, c.inputLevel);
    // Three equal samples must give three equal results, so nothing may carry over from one sample
    // to the next.
    int16_t block[3] = {c.sample, c.sample, c.sample};
    effect.ProcessBlock(block, 3);
    for (int16_t s : block) EXPECT_EQ(s, c.expected) << c.mix << "/" << c.inputLevel << " " << c.sample;
  }
}

TEST(Effect, DefaultsAndFadersStayWithinTheirRange) {
  InvertingEffect effect;
  EXPECT_EQ(effect.Mix(), 32);
  EXPECT_EQ(effect.InputLevel(), 48);
  effect.ApplyControl(kMixFaderId, 500);
  effect.ApplyControl(kInputFaderId, -3);
  EXPECT_EQ(effect.Mix(), 64);
  EXPECT_EQ(effect.InputLevel(), 0);
}

TEST(Effect, SaturationLightsThePeakForOneSecondOfSamples) {
  InvertingEffect effect;
  effect.Init(kEffectSampleRate, 99);
  EXPECT_FALSE(effect.PeakLit());
  EXPECT_EQ(effect.SaturateAndFlag(40000), 32767);
  EXPECT_TRUE(effect.PeakLit());
  // This makes 44 099 in-range calls, one short of the number that puts the light out.
  for (int32_t i = 1; i < kEffectSampleRate; ++i) ASSERT_EQ(effect.SaturateAndFlag(-5), -5);
  EXPECT_TRUE(effect.PeakLit());
  effect.SaturateAndFlag(0);  // the 44 100th in-range call
  EXPECT_FALSE(effect.PeakLit());

  EXPECT_EQ(effect.SaturateAndFlag(-40000), -32768);
  EXPECT_TRUE(effect.PeakLit());
  // Both ends of the 16-bit range pass unaltered.
  EXPECT_EQ(effect.SaturateAndFlag(32767), 32767);
  EXPECT_EQ(effect.SaturateAndFlag(-32768), -32768);
}

TEST(Effect, PenEventsStopAtTheEffectAndOthersReachThePanel) {
  InvertingEffect effect;
  Answering control;
  effect.AddChild(&control);
  for (uint32_t event : {kMsgPenMove, kMsgPenDown, kMsgPenUp})
    EXPECT_EQ(effect.HandleMessage(event, 0, 0), 0);
  EXPECT_EQ(effect.HandleMessage(kMsgTimer, 10, 0), static_cast<int32_t>(kMsgTimer));
  // The child would have echoed the event number, so the 0 shows that its answer is not the one
  // returned for commands.
  EXPECT_EQ(effect.HandleMessage(kMsgCommand, 1, 0), 0);
}

TEST(Effect, InitRebuildsThePanelFromNothing) {
  DelayLine effect;
  // This object lives on the stack, so Init may detach it but must not delete it.
  TObject stale;
  effect.AddChild(&stale);
  EXPECT_EQ(effect.Init(kEffectSampleRate, DelayLine::kTypeNumber), 1);
  EXPECT_EQ(stale.Parent(), nullptr);
  ASSERT_NE(effect.Panel(), nullptr);
  for (const TObject* child = effect.FirstChild(); child; child = child->NextSibling()) EXPECT_NE(child, &stale);
  EXPECT_EQ(effect.TypeNumber(), DelayLine::kTypeNumber);
  EXPECT_EQ(effect.SampleRate(), kEffectSampleRate);
}

// The placeholder entry survives and the result is 0, unlike effects with parameters, which
// replace the list.
TEST(Effect, WithoutParametersTheListIsLeftToTheCaller) {
  InvertingEffect effect;
  std::vector<EffectParameter> list = {{"n/a", 0}};
  EXPECT_EQ(effect.ListParameters(list), 0);
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
