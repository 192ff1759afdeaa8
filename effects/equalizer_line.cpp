/*
 * Runs samples through a seven-band peaking bank and keeps the bank's gains in step with stored
 * settings, controllers and panel sliders. Each gain change ends in SetBand, which writes both the
 * member array and the bank. The array is the lasting copy: the bank ignores gains before its own
 * Init and zeroes them there, so the effect's Init plays the array back into it.
 */
#include "effects/equalizer_line.h"

#include "effects/effect_panel.h"

namespace {
// A band's gain in dB; a controller value v gives ((v * 20) >> 6) - 10.
constexpr EffectParameterRow BandRow(const char* key, const char* name, int32_t parameterId,
                                     ParameterAccess access) {
  // Controller value 0 gives -10 dB, 32 gives 0 dB and 64 gives (1280 >> 6) - 10 = 10 dB.
  return {.key = key,
          .name = name,
          .low = -PeakingBank::kMaxGainDb,
          .high = PeakingBank::kMaxGainDb,
          .controller = {.id = parameterId,
                         .scale = EqualizerLine::kSliderMax,
                         .offset = -PeakingBank::kMaxGainDb},
          .access = access};
}
}  // namespace

EqualizerLine::EqualizerLine() : Effect("#FFFFFFGraphic EQ", kLevelMax) {}

int32_t EqualizerLine::Init(int32_t sampleRate, int32_t typeNumber) {
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  bank_.Init(SampleRate());
  for (int32_t k = 0; k < PeakingBank::kBands; ++k) bank_.SetBand(k, gain_[k]);
  BuildPanel();
  return 1;
}

// The bank takes the whole block through one band after another, so every sample is limited before
// it starts and saturated only after the last band.
void EqualizerLine::ProcessWet(int32_t* samples, int32_t count) {
  for (int32_t t = 0; t < count; ++t) samples[t] = LimitWideInput(samples[t]);
  bank_.ProcessBlock(samples, count);
  for (int32_t t = 0; t < count; ++t) samples[t] = SaturateAndFlag(samples[t]);
}

const EffectParameterTable& EqualizerLine::Parameters() const {
  static constexpr EffectParameterRow kRows[] = {
      BandRow("F1", "100", 10, Access<&EqualizerLine::GainOf<0>, &EqualizerLine::SetGainOf<0>>()),
      BandRow("F2", "200", 11, Access<&EqualizerLine::GainOf<1>, &EqualizerLine::SetGainOf<1>>()),
      BandRow("F3", "400", 12, Access<&EqualizerLine::GainOf<2>, &EqualizerLine::SetGainOf<2>>()),
      BandRow("F4", "800", 13, Access<&EqualizerLine::GainOf<3>, &EqualizerLine::SetGainOf<3>>()),
      BandRow("F5", "1.6K", 14, Access<&EqualizerLine::GainOf<4>, &EqualizerLine::SetGainOf<4>>()),
      BandRow("F6", "3.2K", 15, Access<&EqualizerLine::GainOf<5>, &EqualizerLine::SetGainOf<5>>()),
      BandRow("F7", "6.4K", 16, Access<&EqualizerLine::GainOf<6>, &EqualizerLine::SetGainOf<6>>()),
  };
  static constexpr EffectParameterTable kTable{.takesControllers = true, .rows = kRows};
  return kTable;
}

// A stored 0 becomes 16 before the base class sees it, as no row carries id 0.
void EqualizerLine::SetParameter(int32_t parameterId, int32_t value) {
  Effect::SetParameter(ParameterIdFromStored(parameterId), value);
}

void EqualizerLine::ApplyControl(int32_t controlId, int32_t value) {
  // Ids 2..8 are bands 0..6, and position 5 gives 10 - 5 = +5 dB. The position is clamped because
  // SetBand stores its gain unchecked.
  if (controlId >= kFirstSliderId && controlId < kFirstSliderId + PeakingBank::kBands) {
    // The slider's top is +10 dB.
    SetBand(controlId - kFirstSliderId, PeakingBank::kMaxGainDb - ClampToRange(value, 0, kSliderMax));
  } else {
    Effect::ApplyControl(controlId, value);
  }
}

void EqualizerLine::SetBand(int32_t band, int32_t gainDb) {
  gain_[band] = gainDb;
  bank_.SetBand(band, gainDb);
}

void EqualizerLine::AddOwnControls(EffectPanel& panel) {
  static constexpr const char* kCaptions[PeakingBank::kBands] = {
      "#FFFFFF100", "#FFFFFF200", "#FFFFFF400", "#FFFFFF800", "#FFFFFF1.6K", "#FFFFFF3.2K", "#FFFFFF6.4K"};
  for (int32_t band = 0; band < PeakingBank::kBands; ++band) {
    // The position reverses ApplyControl's mapping: -10 dB gives 20. The band is captured by
    // value, so each slider keeps its own after the loop has moved on.
    panel.AddSlider(static_cast<uint16_t>(kFirstSliderId + band), kCaptions[band], 20 + 30 * band, 35, 15, 90, 0,
                    kSliderMax, [band](const Effect& effect) {
                      return PeakingBank::kMaxGainDb - static_cast<const EqualizerLine&>(effect).BandGain(band);
                    });
  }
}
