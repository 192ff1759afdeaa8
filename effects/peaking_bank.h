#pragma once
// Seven peaking filters in series at octave spacing from 100 Hz to 6.4 kHz, each two octaves wide, with
// Q15 coefficients. A band at 0 dB is skipped.
#include <cstdint>

#include "foundation/shared_word.h"

class PeakingBank {
 public:
  static constexpr int32_t kBands = 7;
  static constexpr int32_t kMaxGainDb = 10;

  struct Coefficients {
    int32_t b0, b1, b2;
    int32_t feedback1, feedback2;  // -a1 and -a2
    bool operator==(const Coefficients&) const = default;
  };

  // Band k's centre frequency: 100 Hz times 2^k.
  static constexpr int32_t CentreHz(int32_t band) { return 100 << band; }
  // The design of a peaking section for a gain in dB.
  static Coefficients Design(int32_t sampleRate, int32_t centreHz, int32_t gainDb);

  // Clears every state and sets every band to 0 dB; until then Process passes its input through.
  void Init(int32_t sampleRate);
  // Limits the gain to +-10 dB and redesigns the band; its states carry over. Ignored before Init.
  void SetBand(int32_t band, int32_t gainDb);
  int32_t Process(int32_t x) {
    ProcessBlock(&x, 1);
    return x;
  }
  // Process for each of `count` samples in place, band by band through the block.
  void ProcessBlock(int32_t* samples, int32_t count);

  int32_t Gain(int32_t band) const { return section_[band].gain; }

 private:
  struct Section {
    SharedWord gain = 0;  // dB; at 0 the section is skipped and its states are kept
    SharedWord b0 = 32768, b1 = 0, b2 = 0, feedback1 = 0, feedback2 = 0;
    int32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  };
  struct Running;

  int32_t sampleRate_ = 0;
  bool initialised_ = false;
  Section section_[kBands];
};
