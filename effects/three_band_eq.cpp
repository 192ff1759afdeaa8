#include "effects/three_band_eq.h"

#include <cmath>

namespace {
int32_t Coefficient(double hz, int32_t sampleRate) {
  constexpr double kPi = 3.1415927f;  // pi rounded to single precision: the coefficients depend on it
  return static_cast<int32_t>(std::sin(kPi * hz / sampleRate) * 65536);
}

// One pole: the state moves towards the input by the coefficient (Q15). The product takes 64 bits, as the
// difference may span 17 bits and the coefficient 16.
void Follow(int32_t& state, int32_t input, int32_t coefficient) {
  state += static_cast<int32_t>((int64_t{input - state} * coefficient) >> 15);
}
}  // namespace

void ThreeBandEq::Init(double lowHz, double highHz, int32_t sampleRate) {
  for (int32_t i = 0; i < 4; ++i) l_[i] = h_[i] = 0;
  d1_ = d2_ = d3_ = 0;
  SetGains(kUnity, kUnity, kUnity);
  cL_ = Coefficient(lowHz, sampleRate);
  cH_ = Coefficient(highHz, sampleRate);
}

void ThreeBandEq::SetGains(int32_t low, int32_t middle, int32_t high) {
  gL_ = low;
  gM_ = middle;
  gH_ = high;
}

void ThreeBandEq::ProcessBlock(int32_t* samples, int32_t count) {
  // The states stay in registers through the block.
  int32_t l0 = l_[0], l1 = l_[1], l2 = l_[2], l3 = l_[3];
  int32_t h0 = h_[0], h1 = h_[1], h2 = h_[2], h3 = h_[3];
  int32_t d1 = d1_, d2 = d2_, d3 = d3_;
  const int32_t cL = cL_, cH = cH_;
  const int32_t gL = gL_, gM = gM_, gH = gH_;
  for (int32_t t = 0; t < count; ++t) {
    const int32_t x = samples[t];
    Follow(l0, x, cL);
    Follow(l1, l0, cL);
    Follow(l2, l1, cL);
    Follow(l3, l2, cL);
    Follow(h0, x, cH);
    Follow(h1, h0, cH);
    Follow(h2, h1, cH);
    Follow(h3, h2, cH);
    const int32_t low = l3;
    const int32_t high = d3 - h3;
    const int32_t middle = h3 - l3;
    samples[t] = ((gH * high) >> 5) + ((gL * low) >> 5) + ((gM * middle) >> 5);
    d3 = d2;
    d2 = d1;
    d1 = x;
  }
  l_[0] = l0, l_[1] = l1, l_[2] = l2, l_[3] = l3;
  h_[0] = h0, h_[1] = h1, h_[2] = h2, h_[3] = h3;
  d1_ = d1, d2_ = d2, d3_ = d3;
}
