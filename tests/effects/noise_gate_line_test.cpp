#include "effects/noise_gate_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/xml_keys.h"

namespace {

constexpr int32_t kAttackControl = 4, kReleaseControl = 5;

std::unique_ptr<NoiseGateLine> MakeGate() {
  auto gate = std::make_unique<NoiseGateLine>();
  gate->Init(kEffectSampleRate, NoiseGateLine::kTypeNumber);
  return gate;
}

TEST(NoiseGateLine, StepsCoverTheFullRangeInTheSetTime) {
  struct Case {
    int32_t ms, step;
  } cases[] = {{10, 148}, {250, 5}, {100, 14}, {1000, 1}, {11, 135}};
  for (const Case& c : cases) EXPECT_EQ(NoiseGateLine::StepForMs(c.ms), c.step) << c.ms;

  NoiseGateLine gate;
  EXPECT_EQ(gate.AttackStep(), 148);
  EXPECT_EQ(gate.ReleaseStep(), 5);
  // Out-of-range times, 0 among them, take the nearest end of their knob before they divide.
  gate.ApplyControl(kAttackControl, 0);
  gate.ApplyControl(kReleaseControl, 0);
  EXPECT_EQ(gate.Attack(), 10);
  EXPECT_EQ(gate.AttackStep(), 148);
  EXPECT_EQ(gate.Release(), 100);
  EXPECT_EQ(gate.ReleaseStep(), 14);
  gate.LoadSettings(XmlDocNode::CreateTop(u"Effect", false));
  EXPECT_EQ(gate.ReleaseStep(), 14);
  gate.ApplyControl(kAttackControl, 100000);
  EXPECT_EQ(gate.AttackStep(), 5);
}

TEST(NoiseGateLine, AttackOpensByOneStepPerSample) {
  const auto gate = MakeGate();
  EXPECT_TRUE(gate->GateLit());  // a new gate is closed
  // 2048 >> 8 reaches the default threshold 8: the hold jumps open and the gain rises by 148 per sample.
  std::vector<int32_t> out;
  for (int32_t t = 0; t < 4; ++t) out.push_back(gate->ProcessSample(2048));
  EXPECT_EQ(out, (std::vector<int32_t>{4, 9, 13, 18}));
  EXPECT_EQ(gate->HoldEnvelope(), 65535);
  EXPECT_FALSE(gate->GateLit());
  for (int32_t t = 4; t < 442; ++t) gate->ProcessSample(-2048);  // the magnitude counts
  EXPECT_EQ(gate->GainEnvelope(), 442 * 148);
  gate->ProcessSample(2048);  // the 443rd sample
  EXPECT_EQ(gate->GainEnvelope(), 65535);
  EXPECT_EQ(gate->ProcessSample(2048), 2047);
}

TEST(NoiseGateLine, ReleaseFadesOutThenCloses) {
  const auto gate = MakeGate();
  for (int32_t t = 0; t < 500; ++t) gate->ProcessSample(2048);
  // 2047 is below the threshold: the hold falls by 5 per sample and limits the output while the gain
  // stays open.
  for (int32_t t = 1; t < 13107; ++t) {
    const int32_t out = gate->ProcessSample(2047);
    ASSERT_EQ(gate->HoldEnvelope(), 65535 - 5 * t);
    ASSERT_EQ(out, (2047 * (65535 - 5 * t)) >> 16);
    ASSERT_EQ(gate->GainEnvelope(), 65535);
  }
  // After 13 107 samples the hold is 0: silence, and the gain now falls by 5 per sample.
  EXPECT_EQ(gate->ProcessSample(2047), 0);
  EXPECT_EQ(gate->HoldEnvelope(), 0);
  EXPECT_EQ(gate->GainEnvelope(), 65530);
  for (int32_t t = 1; t < 13106; ++t) gate->ProcessSample(100);
  EXPECT_EQ(gate->GainEnvelope(), 5);
  EXPECT_FALSE(gate->GateLit());
  gate->ProcessSample(100);
  EXPECT_EQ(gate->GainEnvelope(), 0);
  EXPECT_TRUE(gate->GateLit());
  // One loud sample reopens the hold at once; the gain has to climb again.
  EXPECT_EQ(gate->ProcessSample(30000), (30000 * 148) >> 16);
}

TEST(NoiseGateLine, StandardBlockAppliesTheLevelBeforeTheThreshold) {
  const auto gate = MakeGate();
  gate->ApplyControl(kInputFaderId, 64);
  int16_t block[600];
  for (int16_t& s : block) s = 2048;
  gate->ProcessBlock(block, 600);
  EXPECT_EQ(block[599], 2047);
  gate->ApplyControl(kInputFaderId, 48);  // 2048 becomes 1536, below the threshold
  for (int16_t& s : block) s = 2048;
  gate->ProcessBlock(block, 600);
  EXPECT_EQ(block[599], (1536 * (65535 - 5 * 600)) >> 16);
}

}  // namespace
