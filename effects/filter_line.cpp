/*
 * Filters each sample with a state-variable loop and gives out one of its four signals, scaled by
 * the gain. Resonance and CutOff are not used per sample: their setters and Init turn them into
 * two Q10 coefficients that ProcessSample reads. The sample rate enters only through the angular
 * step, so Init renews that before it computes the coefficients.
 */
#include "effects/filter_line.h"

#include "effects/effect_panel.h"

#include <algorithm>
#include <cmath>

namespace {
// Radians per Hz of cut-off, about 3.56e-5 at 44 100 Hz.
float AngularStep(int32_t sampleRate) {
  return (1.0f / (2.0f * static_cast<float>(sampleRate))) * 3.1415927f;
}

int32_t LimitState(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, -FilterLine::kStateLimit, FilterLine::kStateLimit));
}
}  // namespace

FilterLine::FilterLine()
    : Effect("#FFFFFFFilter Factory", kLevelMax), angularStep_(AngularStep(kEffectSampleRate)) {
  // Replaces the zero coefficients with ones for the default settings, ahead of Init.
  ComputeCoefficients();
}

int32_t FilterLine::Init(int32_t sampleRate, int32_t typeNumber) {
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  angularStep_ = AngularStep(SampleRate());
  ComputeCoefficients();
  BuildPanel();
  return 1;
}

int32_t FilterLine::ProcessSample(int32_t x) {
  x = LimitWideInput(x);
  const int64_t fQ = fQ_;
  // The products of a state (up to 2^24) and a coefficient (up to 2^11) take 64 bits.
  notch_ = LimitState(x - ((band_ * int64_t{qQ_}) >> 10));
  // The order matters: notch and low-pass use the band state left by the previous sample,
  // high-pass uses both new values, and the band state is updated last.
  low_ = LimitState(low_ + ((fQ * band_) >> 10));
  high_ = LimitState(int64_t{notch_} - low_);
  band_ = LimitState(band_ + ((high_ * fQ) >> 10));
  int32_t selected;
  switch (type_) {
    case kNotch:
      selected = notch_;
      break;
    case kLowPass:
      selected = low_;
      break;
    case kHighPass:
      selected = high_;
      break;
    default:
      selected = band_;
  }
  // Gain 0 multiplies by 64/64 and gain 64 by 128/64, which doubles. A state of 2^24 times 128 is
  // 2^31, one past a 32-bit integer, hence the wide product.
  return SaturateAndFlag(static_cast<int32_t>((int64_t{gain_ + kLevelMax} * selected) >> 6));
}

// Resonance and CutOff need setters because the coefficients depend on them; ProcessSample reads
// Type and Gain directly.
const EffectParameterTable& FilterLine::Parameters() const {
  static constexpr EffectParameterRow kRows[] = {
      {.key = "Resonance",
       .name = "Resonance",
       .low = 0,
       .high = kLevelMax,
       .controlId = 3,
       .knob = {120, 95},
       .controller = {.id = 2},
       .access = Access<&FilterLine::resonance_, &FilterLine::SetResonance>()},
      {.key = "CutOff",
       .name = "Frequency",
       .low = kMinCutOff,
       .high = kMaxCutOff,
       .controlId = 2,
       .knob = {45, 95},
       .controller = {.id = 1, .scale = kMaxCutOff - kMinCutOff, .offset = kMinCutOff},
       .access = Access<&FilterLine::cutOff_, &FilterLine::SetCutOff>()},
      // The type selector; a stored block may name no output at all, and the band pass, the default,
      // stands in.
      {.key = "Type",
       .low = kNotch,
       .high = kBandPass,
       .outside = kBandPass,
       .controlId = 6,
       .access = Access<&FilterLine::type_>()},
      {.key = "Gain",
       .name = "Gain",
       .low = 0,
       .high = kLevelMax,
       .controlId = 4,
       .knob = {195, 95},
       .access = Access<&FilterLine::gain_>()},
  };
  static constexpr EffectParameterTable kTable{.takesControllers = true, .rows = kRows};
  return kTable;
}

void FilterLine::SetResonance(int32_t resonance) {
  resonance_ = resonance;
  ComputeCoefficients();
}

void FilterLine::SetCutOff(int32_t cutOff) {
  cutOff_ = cutOff;
  ComputeCoefficients();
}

void FilterLine::ComputeCoefficients() {
  // Above about 3519 Hz at 44 100 Hz the frequency coefficient stays at 0.25, which keeps the loop stable.
  const float product = angularStep_ * static_cast<float>(cutOff_);
  // The default 2600 Hz at 44 100 Hz gives a product of 0.0926 and f = 0.185, so fQ_ becomes 189.
  const auto f = static_cast<float>(std::min(2.0 * std::sin(static_cast<double>(product)), 0.25));
  const float r = static_cast<float>(resonance_) / 64.0f;
  // Resonance 0 gives a damping of 2, the default 32 gives 0.318 (qQ_ = 325) and 64 gives none.
  // The next line divides by f, which must not be 0; the lowest cut-off is 200 Hz.
  const double damping = 2.0 * (1.0 - std::pow(static_cast<double>(r), 0.25));
  const double q = std::min(damping, std::min(2.0, 2.0 / f - f / 2.0));
  fQ_ = static_cast<int32_t>(f * 1024.0f);
  qQ_ = static_cast<int32_t>(q * 1024.0);
}

void FilterLine::AddOwnControls(EffectPanel& panel) {
  static constexpr EffectPanel::SelectorItem kTypes[] = {
      {"Notch Filter", kNotch}, {"Low Pass", kLowPass}, {"High Pass", kHighPass}, {"Band Pass", kBandPass}};
  // Id 6 ties the selector to the Type row of the parameter table.
  panel.AddSelector(6, "#FFFFFFFilter Type:", 150, 35, 80, kTypes);
}
