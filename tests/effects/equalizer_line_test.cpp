/*
 * Tests the seven-band equalizer from the design of a single filter section up to the whole
 * effect. Gains enter through stored settings, controller ids or sliders, are limited to 10 dB
 * either way and become fixed-point coefficients in the filter bank, through which each sample
 * passes band by band. The expected values come from the coefficient tables, a hand-worked impulse
 * and the measured amplitude of sine waves.
 */
#include "effects/equalizer_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml_keys.h"

namespace {

using Coefficients = PeakingBank::Coefficients;

// The gains go to the keys F1, F2 and so on, lowest band first. A list shorter than seven leaves
// the other keys out, and those bands stay flat. Loading comes before Init, so the bank starts
// with the given gains.
std::unique_ptr<EqualizerLine> MakeEqualizer(std::vector<int32_t> gains) {
  const XmlDocNode node = XmlDocNode::CreateTop(u"Effect", false);
  for (size_t k = 0; k < gains.size(); ++k) XmlSetInt(node, "F" + std::to_string(k + 1), gains[k]);
  auto equalizer = std::make_unique<EqualizerLine>();
  equalizer->LoadSettings(node);
  equalizer->Init(kEffectSampleRate, EqualizerLine::kTypeNumber);
  return equalizer;
}

// Half the swing of the output for a sine of amplitude 3000, once the filters have settled. The swing
// leaves out the offset that the truncating feedback of a low band builds up.
int32_t SteadyAmplitude(EqualizerLine& equalizer, double hz) {
  int32_t largest = std::numeric_limits<int32_t>::min(), smallest = std::numeric_limits<int32_t>::max();
  for (int32_t t = 0; t < 3 * kEffectSampleRate; ++t) {
    const auto x = static_cast<int32_t>(std::lround(3000 * std::sin(2 * M_PI * hz * t / kEffectSampleRate)));
    const int32_t y = equalizer.ProcessSample(x);
    // The first two of the three seconds are left for settling. The last one holds whole cycles of
    // a sine with a whole number of hertz, so both peaks are met.
    if (t < 2 * kEffectSampleRate) continue;
    largest = std::max(largest, y);
    smallest = std::min(smallest, y);
  }
  return (largest - smallest) / 2;
}

// The coefficients have 15 fractional bits, so 32768 stands for 1.0. In each row b1 is the
// negative of the first feedback value. A flat band also has b0 = 1.0 and b2 opposite to the
// second feedback value, so its feedback cancels its input terms.
TEST(PeakingBank, DesignsPeakingSections) {
  struct Case {
    int32_t centre, gain;
    Coefficients expected;
  } cases[] = {
      {100, 10, {33191, -65137, 31953, 65137, -32376}},
      {100, 0, {32768, -64836, 32075, 64836, -32075}},  // flat: b2 = -feedback2
      {800, 6, {34629, -61393, 27165, 61393, -29026}},
      {6400, -10, {20331, -17853, 8827, 17853, 3609}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PeakingBank::Design(kEffectSampleRate, c.centre, c.gain), c.expected)
        << c.centre << " " << c.gain;
  for (int32_t k = 0; k < PeakingBank::kBands; ++k) {
    const Coefficients flat = PeakingBank::Design(kEffectSampleRate, PeakingBank::CentreHz(k), 0);
    EXPECT_EQ(flat.b0, 32768) << k;
    EXPECT_EQ(flat.b2, -flat.feedback2) << k;
  }
  // The centres double from 100 Hz upwards: 100 * 2^6 = 6400.
  EXPECT_EQ(PeakingBank::CentreHz(6), 6400);
}

TEST(PeakingBank, ImpulseThroughOneCutBand) {
  // b0 x, then b1 x + fb1 y0, then b2 x + fb1 y1 + fb2 y0, ... with the 6.4 kHz -10 dB design.
  const auto equalizer = MakeEqualizer({0, 0, 0, 0, 0, 0, -10});
  std::vector<int32_t> out;
  // The shift rounds down. The first output is 10000 * 20331 >> 15 = 6204; the second is 17853 *
  // (6204 - 10000) >> 15 = -2069, from -2068.2. The six flat bands change nothing.
  for (int32_t x : {10000, 0, 0, 0}) out.push_back(equalizer->ProcessSample(x));
  EXPECT_EQ(out, (std::vector<int32_t>{6204, -2069, 2249, 997}));
}

TEST(EqualizerLine, FlatBandsPassTheInputUnchanged) {
  const auto equalizer = MakeEqualizer({});
  for (int32_t x : {0, 1, -1, 12345, -32768, 32767, 77}) EXPECT_EQ(equalizer->ProcessSample(x), x);
  // At 64 the mix is fully wet, so no unfiltered signal is added to the result.
  EXPECT_EQ(EqualizerLine().Mix(), 64);
  // Without Init the samples must still come through unaltered.
  EqualizerLine uninitialised;
  EXPECT_EQ(uninitialised.ProcessSample(4321), 4321);
}

TEST(EqualizerLine, BandsBoostAndCutAtTheirCentres) {
  // 10 dB is a factor of 3.16 either way. Three octaves below the cut band's centre the design passes
  // 0.950, which the truncating recurrence brings down to 0.941 (2822).
  const auto boost = MakeEqualizer({0, 0, 0, 0, 10});
  EXPECT_NEAR(SteadyAmplitude(*boost, 1600), 9487, 10);
  const auto cut = MakeEqualizer({0, 0, 0, -10});
  EXPECT_NEAR(SteadyAmplitude(*cut, 800), 949, 6);
  EXPECT_NEAR(SteadyAmplitude(*cut, 100), 2822, 6);
}

// A controller value of 0 to 64 spans -10 to 10 dB, so 48 gives 48 * 20 / 64 - 10 = 5. The band is
// the id minus 10. Values outside the range end at the nearest limit, as 99 and -5 show.
TEST(EqualizerLine, ControllersAndSlidersSetTheBandGains) {
  const auto equalizer = MakeEqualizer({});
  struct Case {
    int32_t id, value, band, gain;
  } cases[] = {
      {10, 64, 0, 10}, {10, 0, 0, -10},  {13, 32, 3, 0},
      {14, 48, 4, 5},  {16, 64, 6, 10},  {0, 0, 6, -10},  // the top band's stored id 0 reads as 16
      {15, 99, 5, 10}, {11, -5, 1, -10},
  };
  for (const Case& c : cases) {
    equalizer->SetParameter(c.id, c.value);
    EXPECT_EQ(equalizer->BandGain(c.band), c.gain) << c.id << " = " << c.value;
    // The gain is kept both in the effect and in its filter bank, and the two must agree after
    // each change.
    EXPECT_EQ(equalizer->Bank().Gain(c.band), c.gain) << c.id << " = " << c.value;
  }
  auto gains = [&] {
    std::vector<int32_t> all;
    for (int32_t k = 0; k < PeakingBank::kBands; ++k) all.push_back(equalizer->BandGain(k));
    return all;
  };
  const std::vector<int32_t> before = gains();
  // The value 37 would map to between 1 and 2 dB, a gain that no band has at this point, so a
  // stray write would show.
  for (int32_t id : {1, 9, 17, 255}) equalizer->SetParameter(id, 37);
  EXPECT_EQ(gains(), before);     // unknown ids change nothing
  // Slider ids are the band plus 2, and positions run downwards: the gain is 10 minus the
  // position, so position 7 gives 3 dB.
  equalizer->ApplyControl(2, 0);  // slider top
  EXPECT_EQ(equalizer->BandGain(0), 10);
  equalizer->ApplyControl(8, 20);  // slider bottom
  EXPECT_EQ(equalizer->BandGain(6), -10);
  equalizer->ApplyControl(5, 7);
  EXPECT_EQ(equalizer->BandGain(3), 3);
  equalizer->ApplyControl(5, 40);
  EXPECT_EQ(equalizer->BandGain(3), -10);
}

TEST(EqualizerLine, TopBandIdFitsTheControllerField) {
  std::vector<EffectParameter> list;
  EXPECT_EQ(EqualizerLine().ListParameters(list), 2);
  EXPECT_EQ(list, (std::vector<EffectParameter>{{"Level", 6},
                                                {"Mix", 5},
                                                {"100", 10},
                                                {"200", 11},
                                                {"400", 12},
                                                {"800", 13},
                                                {"1.6K", 14},
                                                {"3.2K", 15},
                                                {"6.4K", 16}}));
  for (const EffectParameter& p : list) {
    // Ids have to be stored as numbers below 16. The top band's 16 is therefore stored as 0 and
    // turned back into 16 on reading.
    const int32_t stored = EqualizerLine::StoredParameterId(p.id);
    EXPECT_LT(stored, 16) << p.name;
    EXPECT_EQ(EqualizerLine::ParameterIdFromStored(stored), p.id) << p.name;
  }
}

TEST(EqualizerLine, FullBoostOnFullScaleStaysBounded) {
  // Seven bands at +10 dB take a full-scale square wave far past 16 bits inside the chain.
  const auto equalizer = MakeEqualizer({99, 99, 99, 99, 99, 99, 99});
  // The stored 99 is limited to 10 on loading.
  for (int32_t k = 0; k < PeakingBank::kBands; ++k) EXPECT_EQ(equalizer->BandGain(k), 10);
  for (int32_t t = 0; t < 50000; ++t) {
    // A period of 400 samples is about 110 Hz, close to the lowest band's centre.
    const int32_t out = equalizer->ProcessSample(t % 400 < 200 ? 32767 : -32768);
    ASSERT_LE(std::abs(out), 32768);
  }
  EXPECT_TRUE(equalizer->PeakLit());
  // No result is checked here; the loop drives the chain with inputs far beyond 16 bits that
  // change sign on each sample.
  for (int32_t t = 0; t < 20000; ++t) equalizer->ProcessSample(t % 2 ? 1 << 30 : -(1 << 30));
}

}  // namespace
