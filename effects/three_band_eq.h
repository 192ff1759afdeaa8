#pragma once
// Three-band tone filter: two chains of four one-pole low-passes split the input into low, middle and high
// bands, each weighted in 32nds (32 = unity). With all gains at unity the bands sum to the input delayed by
// three samples.
#include <cstdint>

#include "foundation/shared_word.h"

class ThreeBandEq {
 public:
  static constexpr int32_t kUnity = 32;

  // Clears the states and sets all three gains to unity.
  void Init(double lowHz, double highHz, int32_t sampleRate);
  void SetGains(int32_t low, int32_t middle, int32_t high);
  // Not saturated.
  int32_t Process(int32_t x) {
    ProcessBlock(&x, 1);
    return x;
  }
  // Process for each of `count` samples in place.
  void ProcessBlock(int32_t* samples, int32_t count);

  int32_t LowCoefficient() const { return cL_; }
  int32_t HighCoefficient() const { return cH_; }

 private:
  int32_t cL_ = 0, cH_ = 0;
  int32_t l_[4] = {}, h_[4] = {};
  int32_t d1_ = 0, d2_ = 0, d3_ = 0;
  SharedWord gL_ = kUnity, gM_ = kUnity, gH_ = kUnity;
};
