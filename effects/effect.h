#pragma once
// The common base of the audio effects: 16-bit mono samples at 44 100 Hz in integer arithmetic. An effect is
// also the container widget of its own edit panel.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "effects/effect_parameters.h"
#include "foundation/shared_word.h"
#include "foundation/xml_node.h"
#include "ui/tobject.h"

constexpr int32_t kEffectSampleRate = 44100;
// Init refuses rates outside this range, so every derived length is at least a few samples.
constexpr int32_t kEffectMinSampleRate = 8000;
constexpr int32_t kEffectMaxSampleRate = 192000;

// Mix and InputLevel are in 64ths, 64 being wet only and unity gain.
constexpr int32_t kLevelMax = 64;
constexpr int32_t kDefaultMix = 32;
constexpr int32_t kDefaultInputLevel = 48;

// Control ids of the host dialog's faders.
constexpr int32_t kMixFaderId = 1;
constexpr int32_t kInputFaderId = 30;

// Controller parameter ids shared by every effect that has parameters.
constexpr int32_t kParameterMix = 5;
constexpr int32_t kParameterLevel = 6;

// Limits a stored or controller value to its control's range.
constexpr int32_t ClampToRange(int32_t value, int32_t low, int32_t high) {
  return value < low ? low : value > high ? high : value;
}

// Inputs are normally 16-bit, but a hot aux send can sum far beyond; 24 bits keep every product and
// feedback path of the delay-based effects within 32 bits.
constexpr int32_t LimitWideInput(int32_t x) {
  return ClampToRange(x, -(1 << 24), 1 << 24);
}

class EffectPanel;

class Effect : public TObject {
 public:
  virtual ~Effect();

  // Routes the panel's events: pen events addressed to the effect itself are not handled; a control's
  // command reaches the effect through ApplyControl; a paint first reads the shown values back from the
  // effect; everything else goes down to the panel's controls.
  int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) override;

  // Allocates the buffers for the rate and rebuilds every derived value from the current parameters, so it
  // is also how loaded settings take effect. 1 on success, 0 when a buffer could not be allocated (the effect
  // then gives a silent wet path). Must not run while an audio thread uses the effect.
  virtual int32_t Init(int32_t sampleRate, int32_t typeNumber);
  // The wet output alone for one input sample, before input level and mix.
  virtual int32_t ProcessSample(int32_t sample);
  // The wet outputs of `count` samples in place, each what ProcessSample gives for it in turn. An effect
  // whose work runs faster a block at a time (an aux bus feeds its effect this way) overrides it.
  virtual void ProcessWet(int32_t* samples, int32_t count);
  // Processes `count` samples in place; the default leaves them alone.
  virtual void ProcessBlock(int16_t* samples, int32_t count);
  // Reads "InputLevel", "Mix" and the class's keys; a missing key reads as 0. Every value is limited to the
  // range of its parameter. Returns 1.
  virtual int32_t LoadSettings(const XmlDocNode& node);
  // Writes the same keys as decimal integers. Returns 1.
  virtual int32_t SaveSettings(const XmlDocNode& node) const;
  // Without controller parameters: 0, and the list is left alone. Otherwise the list is replaced by
  // "Level", "Mix" and the class's own parameters, and the result is 2.
  virtual int32_t ListParameters(std::vector<EffectParameter>& list) const;
  // Applies a controller value (limited to 0..64); unknown ids are ignored.
  virtual void SetParameter(int32_t parameterId, int32_t value);
  // Returns the delay lines' positions to 0; their contents are kept. Like Init, not while an audio thread
  // runs the effect.
  virtual void Reset();
  // A control of the panel or of the host dialog reports a new value: the mix fader (1) sets Mix, the input
  // fader (30) InputLevel, other ids belong to the class's own controls.
  virtual void ApplyControl(int32_t controlId, int32_t value);

  // The class's own parameters, which the settings, controller and control operations above walk after
  // the common ones. The default has none.
  virtual const EffectParameterTable& Parameters() const;
  // "InputLevel" and "Mix", which every effect has.
  static std::span<const EffectParameterRow> CommonParameters();

  // The panel's controls, once Init has built them.
  EffectPanel* Panel() { return panel_.get(); }
  const char* Title() const { return title_; }
  int32_t TypeNumber() const { return typeNumber_; }
  int32_t SampleRate() const { return sampleRate_; }
  int32_t Mix() const { return mix_; }
  int32_t InputLevel() const { return inputLevel_; }
  // Lit for one second of processed samples after the output saturated.
  bool PeakLit() const { return peakLit_ != 0; }

 protected:
  explicit Effect(const char* title, int32_t defaultMix = kDefaultMix);

  // The common first steps of Init: forget the panel's controls, check and store rate and type.
  bool BeginInit(int32_t sampleRate, int32_t typeNumber);
  // Creates the panel's controls from the current parameter values: the common ones, then the class's own.
  void BuildPanel();
  virtual void AddOwnControls(EffectPanel& /*panel*/) {}

  // Limits v to 16 bits; an overflow lights the peak indicator for one second.
  int32_t SaturateAndFlag(int32_t v) {
    StepPeakHold();
    if (v > 32767 || v < -32768) {
      FlagPeak();
      return v > 0 ? 32767 : -32768;
    }
    return v;
  }
  // The countdown step of SaturateAndFlag on its own.
  void StepPeakHold() {
    if (peakHold_ != 0 && --peakHold_ == 0) peakLit_ = 0;
  }
  // Lights the peak indicator for one second.
  void FlagPeak();

  // The standard block processing: each sample through the input level, then the class's ProcessSample,
  // then the wet share (Mix) against the dry share. The sample function is inlined into the loop.
  template <typename EffectClass>
  [[gnu::flatten]] static void StandardBlock(EffectClass& effect, int16_t* samples, int32_t count);
  // The same for a class with a block wet path: the input levels of a piece of the block go through the
  // class's ProcessWet together, then each is mixed as above.
  template <typename EffectClass>
  static void WetBlock(EffectClass& effect, int16_t* samples, int32_t count);

 private:
  const char* title_;
  int32_t typeNumber_ = 0;
  int32_t sampleRate_ = 0;
  SharedWord mix_;
  SharedWord inputLevel_ = kDefaultInputLevel;
  SharedWord peakLit_ = 0;
  int32_t peakHold_ = 0;
  std::unique_ptr<EffectPanel> panel_;
};

namespace effect_detail {
// Block paths work through a block in pieces of at most this many samples, each held on the stack.
constexpr int32_t kPiece = 256;
// Calls piece(start, n) for each piece of `count` samples in turn.
template <typename Piece>
void ForEachPiece(int32_t count, Piece piece) {
  for (int32_t start = 0; start < count; start += kPiece)
    piece(start, count - start < kPiece ? count - start : kPiece);
}

// The wet share against the dry share, held within 16 bits.
inline int16_t MixDryWet(int32_t mix, int32_t dry, int32_t wet, int32_t x) {
  const int64_t y = (int64_t{mix} * wet + int64_t{x} * dry) >> 6;
  return static_cast<int16_t>(y < -32768 ? -32768 : y > 32767 ? 32767 : y);
}
}  // namespace effect_detail

template <typename EffectClass>
void Effect::StandardBlock(EffectClass& effect, int16_t* samples, int32_t count) {
  // Both shares come from one reading of Mix, so a change during the block cannot push the sum past 16 bits.
  const int32_t mix = effect.mix_;
  const int32_t dry = kLevelMax - mix;
  const int32_t inputLevel = effect.inputLevel_;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = (samples[i] * inputLevel) >> 6;
    samples[i] = effect_detail::MixDryWet(mix, dry, effect.EffectClass::ProcessSample(x), x);
  }
}

template <typename EffectClass>
void Effect::WetBlock(EffectClass& effect, int16_t* samples, int32_t count) {
  const int32_t mix = effect.mix_;
  const int32_t dry = kLevelMax - mix;
  const int32_t inputLevel = effect.inputLevel_;
  effect_detail::ForEachPiece(count, [&](int32_t start, int32_t n) {
    int16_t* piece = samples + start;
    int32_t wet[effect_detail::kPiece];
    for (int32_t i = 0; i < n; ++i) wet[i] = (piece[i] * inputLevel) >> 6;
    effect.EffectClass::ProcessWet(wet, n);
    for (int32_t i = 0; i < n; ++i)
      piece[i] = effect_detail::MixDryWet(mix, dry, wet[i], (piece[i] * inputLevel) >> 6);
  });
}
