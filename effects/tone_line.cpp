/*
 * Runs samples through a three-band equaliser whose gains are the effect's bass, middle and treble
 * parameters. Init sets up the filter and then loads the stored gains; a later change goes through
 * a setter, which stores one value and hands all three to the filter again. A block is scaled by
 * the input level, filtered in a separate wet buffer and mixed back with its dry signal.
 */
#include "effects/tone_line.h"

namespace {
constexpr double kLowCrossoverHz = 880, kHighCrossoverHz = 5000;
// The high band spans twice the input's range and its gain goes up to 64: inputs within 2^23 keep the
// weighted bands within 32 bits.
constexpr int32_t kInputLimit = 1 << 23;
}  // namespace

ToneLine::ToneLine() : Effect("#FFFFFFTone Boost", kLevelMax) {}

int32_t ToneLine::Init(int32_t sampleRate, int32_t typeNumber) {
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  eq_.Init(kLowCrossoverHz, kHighCrossoverHz, SampleRate());
  // The equaliser's Init resets its gains to unity, so the stored ones have to follow it.
  ApplyGains();
  BuildPanel();
  return 1;
}

int32_t ToneLine::ProcessSample(int32_t x) {
  return eq_.Process(ClampToRange(x, -kInputLimit, kInputLimit));
}

void ToneLine::ProcessBlock(int16_t* samples, int32_t count) {
  const int32_t mix = Mix();
  const int32_t dry = kLevelMax - mix;
  const int32_t inputLevel = InputLevel();
  effect_detail::ForEachPiece(count, [&](int32_t start, int32_t n) {
    int16_t* piece = samples + start;
    int32_t wet[effect_detail::kPiece];
    for (int32_t i = 0; i < n; ++i) wet[i] = (piece[i] * inputLevel) >> 6;
    eq_.ProcessBlock(wet, n);
    for (int32_t i = 0; i < n; ++i) {
      // The filter has overwritten wet in place, so the scaled dry sample is computed again from
      // the piece, which is still unchanged at this index.
      const int32_t x = (piece[i] * inputLevel) >> 6;
      // The weights add up to 64: with mix 16, a wet 8000 and a dry 4000 give (128000 + 192000) >>
      // 6 = 5000. Bands boosted above unity can leave the 16-bit range, so saturation comes before
      // the narrowing.
      piece[i] = static_cast<int16_t>(SaturateAndFlag((mix * wet[i] + x * dry) >> 6));
    }
  });
}

const EffectParameterTable& ToneLine::Parameters() const {
  static constexpr EffectParameterRow kRows[] = {
      {.key = "Bass",
       .name = "Bass",
       .low = 0,
       .high = kLevelMax,
       .controlId = 3,
       .knob = kFirstKnob,
       .controller = {.id = 1},
       .access = Access<&ToneLine::bass_, &ToneLine::SetBass>()},
      {.key = "Middle",
       .name = "Middle",
       .low = 0,
       .high = kLevelMax,
       .controlId = 4,
       .knob = kSecondKnob,
       .controller = {.id = 2},
       .access = Access<&ToneLine::middle_, &ToneLine::SetMiddle>()},
      {.key = "Treble",
       .name = "Treble",
       .low = 0,
       .high = kLevelMax,
       .controlId = 5,
       .knob = kThirdKnob,
       .controller = {.id = 3},
       .access = Access<&ToneLine::treble_, &ToneLine::SetTreble>()},
  };
  static constexpr EffectParameterTable kTable{.takesControllers = true, .rows = kRows};
  return kTable;
}

void ToneLine::SetBass(int32_t gain) {
  bass_ = gain;
  ApplyGains();
}

void ToneLine::SetMiddle(int32_t gain) {
  middle_ = gain;
  ApplyGains();
}

void ToneLine::SetTreble(int32_t gain) {
  treble_ = gain;
  ApplyGains();
}

void ToneLine::ApplyGains() {
  eq_.SetGains(bass_, middle_, treble_);
}
