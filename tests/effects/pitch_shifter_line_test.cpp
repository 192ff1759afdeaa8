/*
 * Runs a pitch shifter on a continuous sine and judges the interval by counting zero crossings in
 * the output. MakeShifter loads settings and then calls Init, which leaves a lead of ready
 * samples; SineSource feeds blocks that the shifter overwrites in place; MeasuredHz reads the
 * pitch back. Blocks are discarded before a measurement so that start-up or an earlier interval
 * does not blur it. The other tests cover the unshifted path, Reset, limits and parameter lists.
 */
#include "effects/pitch_shifter_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/xml_keys.h"

namespace {

constexpr int32_t kSemiToneControl = 2;

// InputLevel 64 is unity gain and Mix 64 is fully wet, so the output can be compared without
// scaling. The interval is loaded before Init so that the lead is checked for that interval.
std::unique_ptr<PitchShifterLine> MakeShifter(int32_t semiTones) {
  const XmlDocNode node = XmlDocNode::CreateTop(u"Effect", false);
  XmlSetInt(node, "InputLevel", 64);
  XmlSetInt(node, "Mix", 64);
  XmlSetInt(node, "SemiTones", semiTones);
  auto shifter = std::make_unique<PitchShifterLine>();
  shifter->LoadSettings(node);
  shifter->Init(kEffectSampleRate, PitchShifterLine::kTypeNumber);
  return shifter;
}

// Blocks of a 441 Hz sine (100 samples per cycle) through the shifter, one after another.
class SineSource {
 public:
  std::vector<int16_t> Next(PitchShifterLine& shifter, int32_t length) {
    std::vector<int16_t> block(length);
    // t_ runs on from block to block. Restarting it would put a phase jump at block edges whose
    // length is no multiple of 100, and false crossings with it.
    for (int16_t& s : block) s = static_cast<int16_t>(std::lround(10000 * std::sin(2 * M_PI * t_++ / 100)));
    shifter.ProcessBlock(block.data(), length);
    return block;
  }

 private:
  int64_t t_ = 0;
};

// The frequency from the first and last rising zero crossings, placed between samples by interpolation.
double MeasuredHz(const std::vector<int16_t>& s) {
  double first = -1, last = -1;
  int32_t crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      // For -300 followed by 100 the crossing lies 300 / 400 = 0.75 of the way to the second
      // sample. The divisor is positive because the condition above needs a negative sample before
      // one that is not.
      const double at = (i - 1) + double(-s[i - 1]) / (s[i] - s[i - 1]);
      // Positions start at 0, so the initial -1 can mark that no crossing has been found.
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  // n crossings enclose n - 1 whole cycles.
  return crossings < 2 ? 0 : (crossings - 1) * kEffectSampleRate / (last - first);
}

TEST(PitchShifterLine, OctaveUpDoublesTheFrequency) {
  const auto shifter = MakeShifter(12);
  SineSource source;
  for (int32_t b = 0; b < 40; ++b) source.Next(*shifter, 512);  // the lead and the processor's latency
  std::vector<int16_t> out;
  for (int32_t b = 0; b < 100; ++b) {
    // A block holds only about ten cycles at 882 Hz, hence the wide 30 Hz margin; the joined
    // blocks hold about 1024 cycles and are held to 1%.
    const std::vector<int16_t> block = source.Next(*shifter, 512);
    // Every block is wet: none keeps the 441 Hz input.
    ASSERT_NEAR(MeasuredHz(block), 882, 30) << b;
    out.insert(out.end(), block.begin(), block.end());
  }
  EXPECT_NEAR(MeasuredHz(out), 882, 882 * 0.01);
  EXPECT_FALSE(shifter->PeakLit());
}

TEST(PitchShifterLine, KnobChangeTakesEffectAtTheNextBlock) {
  const auto shifter = MakeShifter(12);
  SineSource source;
  for (int32_t b = 0; b < 20; ++b) source.Next(*shifter, 512);
  shifter->ApplyControl(kSemiToneControl, -12);
  EXPECT_EQ(shifter->SemiTones(), -12);
  // These 20480 samples give audio made at the old interval time to leave before the pitch is
  // measured.
  for (int32_t b = 0; b < 40; ++b) source.Next(*shifter, 512);
  std::vector<int16_t> out;
  for (int32_t b = 0; b < 60; ++b) {
    const std::vector<int16_t> block = source.Next(*shifter, 512);
    out.insert(out.end(), block.begin(), block.end());
  }
  EXPECT_NEAR(MeasuredHz(out), 220.5, 220.5 * 0.01);
}

TEST(PitchShifterLine, LongBlocksPassInPieces) {
  const auto shifter = MakeShifter(12);
  SineSource source;
  for (int32_t b = 0; b < 3; ++b) source.Next(*shifter, 10000);
  EXPECT_NEAR(MeasuredHz(source.Next(*shifter, 10000)), 882, 882 * 0.01);
}

TEST(PitchShifterLine, NoShiftLeavesTheLevelledInputWhateverTheMix) {
  const auto shifter = MakeShifter(0);
  const int32_t ready = shifter->ReadySamples();
  for (int32_t mix : {0, 32, 64}) {
    shifter->ApplyControl(kMixFaderId, mix);
    shifter->ApplyControl(kInputFaderId, 48);
    // The block is rebuilt in each pass because ProcessBlock overwrites it. Level 48 is 48/64, so
    // 32767 becomes 24575.
    int16_t block[] = {1000, -1000, 32767, -32768};
    shifter->ProcessBlock(block, 4);
    EXPECT_EQ(std::vector<int16_t>(block, block + 4), (std::vector<int16_t>{750, -750, 24575, -24576}))
        << mix;
  }
  EXPECT_EQ(shifter->ReadySamples(), ready);  // neither fed nor drained
}

TEST(PitchShifterLine, ResetDropsTheLeadSoTheNextBlockStaysDry) {
  const auto shifter = MakeShifter(5);
  ASSERT_GE(shifter->ReadySamples(), PitchShifterLine::kLead);
  shifter->Reset();
  EXPECT_EQ(shifter->ReadySamples(), 0);
  // With no lead there is nothing wet to hand out, so the samples come back unchanged even at Mix
  // 64.
  int16_t block[] = {1000, 2000, 3000};
  shifter->ProcessBlock(block, 3);
  EXPECT_EQ(std::vector<int16_t>(block, block + 3), (std::vector<int16_t>{1000, 2000, 3000}));
}

TEST(PitchShifterLine, InitAlwaysEndsWithALead) {
  for (int32_t semiTones : {-1000, -48, -12, -1, 0, 1, 3, 12, 48, 1000}) {
    const auto shifter = MakeShifter(semiTones);
    EXPECT_EQ(shifter->SemiTones(), std::clamp(semiTones, -48, 48));
    EXPECT_GE(shifter->ReadySamples(), PitchShifterLine::kLead) << semiTones;
    SineSource source;
    for (int32_t b = 0; b < 20; ++b) source.Next(*shifter, 512);
  }
}

TEST(PitchShifterLine, AuxBusAndControllersSeeOnlyTheCommonParts) {
  const auto shifter = MakeShifter(3);
  // The shifter works on blocks only, so the per-sample path adds nothing to a bus.
  EXPECT_EQ(shifter->ProcessSample(12345), 0);
  std::vector<EffectParameter> list;
  EXPECT_EQ(shifter->ListParameters(list), 2);
  EXPECT_EQ(list, (std::vector<EffectParameter>{{"Level", 6}, {"Mix", 5}}));
  // Id 1 is not a listed parameter and must leave the interval alone.
  shifter->SetParameter(1, 64);
  EXPECT_EQ(shifter->SemiTones(), 3);
  shifter->SetParameter(5, 10);
  EXPECT_EQ(shifter->Mix(), 10);
}

}  // namespace
