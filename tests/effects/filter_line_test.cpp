/*
 * Tests the resonant filter effect, which keeps a low and a band state and derives a notch,
 * low-pass, high-pass or band-pass output from them. Resonance and cutoff, set by stored settings
 * or by controller, become integer damping and frequency coefficients; the type selects the
 * output, and a gain is applied before it saturates. The tests check the coefficients, short
 * hand-worked responses, changes during playback and the limits that hold when there is no
 * damping.
 */
#include "effects/filter_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/xml_keys.h"

namespace {

// These ids belong to SetParameter, while the two below belong to ApplyControl. The two sets are
// numbered separately and must not be mixed.
constexpr int32_t kFrequencyParameter = 1, kResonanceParameter = 2;
constexpr int32_t kGainControl = 4, kTypeControl = 6;

std::unique_ptr<FilterLine> MakeFilter(int32_t resonance, int32_t cutOff,
                                       int32_t type = FilterLine::kBandPass) {
  const XmlDocNode node = XmlDocNode::CreateTop(u"Effect", false);
  XmlSetInt(node, "Resonance", resonance);
  XmlSetInt(node, "CutOff", cutOff);
  XmlSetInt(node, "Type", type);
  auto filter = std::make_unique<FilterLine>();
  filter->LoadSettings(node);
  filter->Init(kEffectSampleRate, FilterLine::kTypeNumber);
  return filter;
}

// The input is a copy, overwritten in place with the outputs. The filter keeps its states between
// calls, so a fresh response needs a fresh filter.
std::vector<int32_t> Respond(FilterLine& filter, std::vector<int32_t> input) {
  for (int32_t& x : input) x = filter.ProcessSample(x);
  return input;
}

// The frequency coefficient counts in 1/1024, so its cap of 256 means 0.25. Damping falls from
// 2048 to 0 as resonance rises, but not in a straight line: the middle setting gives 325, not
// 1024.
TEST(FilterLine, CoefficientsFollowResonanceAndCutOff) {
  struct Case {
    int32_t resonance, cutOff, fQ, qQ;
  } cases[] = {
      {32, 2600, 189, 325},                        // the defaults
      {0, 2600, 189, 2048},                        // full damping
      {64, 2600, 189, 0},                          // none
      {32, 200, 14, 325},   {32, 3600, 256, 325},  // the frequency coefficient stops at 0.25 ...
      {32, 5000, 256, 325},                        // ... so every higher cutoff acts alike
  };
  for (const Case& c : cases) {
    const auto filter = MakeFilter(c.resonance, c.cutOff);
    EXPECT_EQ(filter->Frequency(), c.fQ) << c.resonance << " " << c.cutOff;
    EXPECT_EQ(filter->Damping(), c.qQ) << c.resonance << " " << c.cutOff;
  }
  FilterLine defaults;
  defaults.Init(kEffectSampleRate, FilterLine::kTypeNumber);
  EXPECT_EQ(defaults.Frequency(), 189);
  EXPECT_EQ(defaults.Damping(), 325);
  EXPECT_EQ(defaults.Mix(), 64);
}

// The first sample gives low 0, high 10000 and band 10000 * 189 >> 10 = 1845. On the second, low
// is 1845 * 189 >> 10 = 340 and high is 0 - 340 - (1845 * 325 >> 10) = -925, which takes band down
// to 1674. The notch is high plus low, here -585.
TEST(FilterLine, ImpulseResponseOfEachOutput) {
  // Worked from the state-variable recurrence with fQ 189 and qQ 325.
  struct Case {
    int32_t type;
    std::vector<int32_t> response;
  } cases[] = {
      {FilterLine::kNotch, {10000, -585, -531, -462}},
      {FilterLine::kLowPass, {0, 340, 648, 916}},
      {FilterLine::kHighPass, {10000, -925, -1179, -1378}},
      {FilterLine::kBandPass, {1845, 1674, 1456, 1201}},
      {0, {1845, 1674, 1456, 1201}},  // a stored Type naming no output acts as the band pass
      {5, {1845, 1674, 1456, 1201}},
      {-3, {1845, 1674, 1456, 1201}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Respond(*MakeFilter(32, 2600, c.type), {10000, 0, 0, 0}), c.response) << c.type;
  }
  // The invalid number is replaced when it is loaded, so the getter already reports the band pass.
  EXPECT_EQ(MakeFilter(32, 2600, 9)->FilterType(), FilterLine::kBandPass);
}

TEST(FilterLine, GainDoublesTheOutputAndSaturates) {
  const auto filter = MakeFilter(32, 2600);
  filter->ApplyControl(kGainControl, 64);
  // The first output is 2 * 1845 = 3690 and the second is 2 * (1845 + 1674) = 7038, as a constant
  // input adds up the impulse response.
  EXPECT_EQ(Respond(*filter, {10000, 10000, 10000, 10000}), (std::vector<int32_t>{3690, 7038, 9952, 12356}));
  EXPECT_FALSE(filter->PeakLit());

  const auto loud = MakeFilter(32, 2600);
  loud->ApplyControl(kGainControl, 64);
  loud->ApplyControl(kTypeControl, FilterLine::kHighPass);
  EXPECT_EQ(loud->ProcessSample(20000), 32767);  // the high pass passes the step whole: 40000
  EXPECT_TRUE(loud->PeakLit());
}

TEST(FilterLine, ParameterChangesKeepTheStates) {
  const auto filter = MakeFilter(32, 2600);
  filter->ProcessSample(10000);
  const int32_t band = filter->BandState();
  // Controller values map to 200 + 75 * value in hertz, so 64 gives 5000 and 32 gives 2600.
  filter->SetParameter(kFrequencyParameter, 64);
  filter->SetParameter(kResonanceParameter, 0);
  EXPECT_EQ(filter->CutOff(), 5000);
  EXPECT_EQ(filter->Resonance(), 0);
  EXPECT_EQ(filter->Damping(), 2048);
  // The coefficients change while the state stays, so the signal runs on without a jump. Clearing
  // the states here would cut it off.
  EXPECT_EQ(filter->BandState(), band);
  filter->SetParameter(kFrequencyParameter, 0);
  EXPECT_EQ(filter->CutOff(), 200);
  filter->SetParameter(kFrequencyParameter, 32);
  EXPECT_EQ(filter->CutOff(), 2600);
}

TEST(FilterLine, UndampedResonanceStaysBounded) {
  // With no damping a tone at the loop's own frequency (where 2 sin(w / 2) = fQ / 1024) builds up sample
  // after sample; the states stop at 2^24 and the output saturates. (Undamped, the notch output is the
  // input itself.)
  const double w = 2 * std::asin(189.0 / 2048);
  for (int32_t type : {FilterLine::kLowPass, FilterLine::kHighPass, FilterLine::kBandPass}) {
    const auto filter = MakeFilter(64, 2600, type);
    int32_t largestBand = 0;
    for (int32_t t = 0; t < 100000; ++t) {
      const int32_t out = filter->ProcessSample(static_cast<int32_t>(32767 * std::sin(w * t)));
      largestBand = std::max(largestBand, std::abs(filter->BandState()));
      ASSERT_LE(std::abs(out), 32768);
    }
    // Equality, not just an upper bound, proves that the growing tone really reached the limit and
    // was held there.
    EXPECT_EQ(largestBand, FilterLine::kStateLimit) << type;
    EXPECT_TRUE(filter->PeakLit()) << type;
  }
}

}  // namespace
