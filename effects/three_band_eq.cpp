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

int32_t ThreeBandEq::Process(int32_t x) {
  Follow(l_[0], x, cL_);
  Follow(l_[1], l_[0], cL_);
  Follow(l_[2], l_[1], cL_);
  Follow(l_[3], l_[2], cL_);
  Follow(h_[0], x, cH_);
  Follow(h_[1], h_[0], cH_);
  Follow(h_[2], h_[1], cH_);
  Follow(h_[3], h_[2], cH_);
  const int32_t low = l_[3];
  const int32_t high = d3_ - h_[3];
  const int32_t middle = h_[3] - l_[3];
  const int32_t out = ((gH_ * high) >> 5) + ((gL_ * low) >> 5) + ((gM_ * middle) >> 5);
  d3_ = d2_;
  d2_ = d1_;
  d1_ = x;
  return out;
}
