#include "effects/compressor_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/xml_keys.h"

namespace {

constexpr int32_t kThresholdControl = 3, kAttackControl = 4, kReleaseControl = 5, kRatioControl = 6;

std::vector<int16_t> Process(CompressorLine& compressor, std::vector<int16_t> block) {
  compressor.ProcessBlock(block.data(), static_cast<int32_t>(block.size()));
  return block;
}

TEST(CompressorLine, ThresholdAndReductionFromDecibels) {
  struct Case {
    int32_t threshold, level;
  } cases[] = {{0, 1}, {1, 1}, {20, 10}, {48, 251}, {96, 63095}};
  for (const Case& c : cases) EXPECT_EQ(CompressorLine::ThresholdLevel(c.threshold), c.level) << c.threshold;
  struct Ratio {
    int32_t ratio;
    double reduction;
  } ratios[] = {{2, 0.794}, {4, 0.631}, {6, 0.501}, {8, 0.398}, {10, 0.316}};
  for (const Ratio& r : ratios)
    EXPECT_NEAR(CompressorLine::Reduction(r.ratio), r.reduction, 0.0005) << r.ratio;
}

TEST(CompressorLine, AttackReducesTheExcessStepByStep) {
  CompressorLine compressor;
  compressor.Init(kEffectSampleRate, CompressorLine::kTypeNumber);
  EXPECT_EQ(compressor.AttackStep(), 4410);
  EXPECT_EQ(compressor.ReleaseStep(), 176);
  // Threshold 251, ratio 6:1: the envelope rises by 4410 per sample and reaches 44100 on the tenth; each
  // sample loses (s - 251) (1 - 0.501) e / 44100, truncated.
  EXPECT_EQ(Process(compressor, std::vector<int16_t>(12, 1000)),
            (std::vector<int16_t>{963, 926, 888, 851, 814, 776, 739, 702, 664, 627, 627, 627}));
  EXPECT_EQ(compressor.Envelope(), 44100);
  EXPECT_TRUE(compressor.ActiveLit());
}

TEST(CompressorLine, TheBlockPeakDrivesEverySample) {
  CompressorLine compressor;
  // Negative peaks count; samples within the threshold pass unchanged even while the envelope rises.
  EXPECT_EQ(Process(compressor, {-1000, 200, -300, 600}), (std::vector<int16_t>{-963, 200, -293, 531}));
  EXPECT_EQ(compressor.Envelope(), 4 * 4410);
  // A peak exactly at the threshold holds the envelope.
  EXPECT_EQ(Process(compressor, {251, 100}), (std::vector<int16_t>{251, 100}));
  EXPECT_EQ(compressor.Envelope(), 4 * 4410);
}

TEST(CompressorLine, ReleaseFallsBackWhileTheBlockIsQuiet) {
  CompressorLine compressor;
  Process(compressor, std::vector<int16_t>(10, 20000));
  ASSERT_EQ(compressor.Envelope(), 44100);
  // A quiet block: 176 per sample, 0 after ceil(44100 / 176) = 251 samples.
  Process(compressor, std::vector<int16_t>(250, 10));
  EXPECT_EQ(compressor.Envelope(), 44100 - 250 * 176);
  EXPECT_TRUE(compressor.ActiveLit());
  Process(compressor, {10});
  EXPECT_EQ(compressor.Envelope(), 0);
  EXPECT_FALSE(compressor.ActiveLit());
  // An empty block changes nothing; at rest samples pass unchanged.
  EXPECT_EQ(Process(compressor, {}), std::vector<int16_t>{});
  EXPECT_EQ(Process(compressor, {251, -251}), (std::vector<int16_t>{251, -251}));
}

TEST(CompressorLine, IgnoresLevelAndMixAndPassesThroughOnTheAuxBus) {
  CompressorLine compressor;
  compressor.ApplyControl(kInputFaderId, 0);
  compressor.ApplyControl(kMixFaderId, 0);
  EXPECT_EQ(Process(compressor, {1000}), (std::vector<int16_t>{963}));
  EXPECT_EQ(compressor.ProcessSample(30000), 30000);
  EXPECT_EQ(compressor.ProcessSample(-12345), -12345);
}

TEST(CompressorLine, ControlsAndStoredZerosStayInRange) {
  CompressorLine compressor;
  compressor.ApplyControl(kThresholdControl, 0);
  compressor.ApplyControl(kRatioControl, 10);
  compressor.ApplyControl(kAttackControl, 0);  // would divide by zero
  compressor.ApplyControl(kReleaseControl, 0);
  EXPECT_EQ(compressor.Attack(), 1);
  EXPECT_EQ(compressor.AttackStep(), 44100);
  EXPECT_EQ(compressor.Release(), 10);
  EXPECT_EQ(compressor.ReleaseStep(), 4410);
  // Threshold 1 and the full envelope at once: every sample beyond +-1 keeps 0.316 of its excess.
  EXPECT_EQ(Process(compressor, {10001, -10001, 1, -1}), (std::vector<int16_t>{3164, -3164, 1, -1}));

  compressor.LoadSettings(XmlDocNode::CreateTop(u"Effect", false));
  EXPECT_EQ(compressor.Attack(), 1);
  EXPECT_EQ(compressor.Release(), 10);
  EXPECT_EQ(compressor.Ratio(), 2);
  EXPECT_EQ(compressor.Threshold(), 0);
}

}  // namespace
