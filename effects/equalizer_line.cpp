#include "effects/equalizer_line.h"

#include "foundation/xml_keys.h"

namespace {
constexpr int32_t kFirstSlider = 2;
constexpr int32_t kSliderMax = 2 * PeakingBank::kMaxGainDb;  // the slider's top is +10 dB
const char* const kBandNames[PeakingBank::kBands] = {"100", "200", "400", "800", "1.6K", "3.2K", "6.4K"};
const char* const kBandKeys[PeakingBank::kBands] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7"};
}  // namespace

EqualizerLine::EqualizerLine() : Effect("#FFFFFFGraphic EQ") {
  Effect::ApplyControl(kMixFaderId, kLevelMax);
}

int32_t EqualizerLine::Init(int32_t sampleRate, int32_t typeNumber) {
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  bank_.Init(SampleRate());
  for (int32_t k = 0; k < PeakingBank::kBands; ++k) bank_.SetBand(k, gain_[k]);
  BuildPanel();
  return 1;
}

int32_t EqualizerLine::LoadSettings(const XmlDocNode& node) {
  Effect::LoadSettings(node);
  for (int32_t k = 0; k < PeakingBank::kBands; ++k) SetBand(k, XmlGetInt(node, kBandKeys[k], 0));
  return 1;
}

int32_t EqualizerLine::SaveSettings(const XmlDocNode& node) const {
  Effect::SaveSettings(node);
  for (int32_t k = 0; k < PeakingBank::kBands; ++k) XmlSetInt(node, kBandKeys[k], gain_[k]);
  return 1;
}

int32_t EqualizerLine::ListParameters(std::vector<EffectParameter>& list) const {
  std::vector<EffectParameter> bands;
  for (int32_t k = 0; k < PeakingBank::kBands; ++k) bands.push_back({kBandNames[k], kFirstBandParameter + k});
  return ListWithCommon(list, bands);
}

void EqualizerLine::SetParameter(int32_t parameterId, int32_t value) {
  value = ClampToRange(value, 0, kLevelMax);
  if (SetCommonParameter(parameterId, value)) return;
  parameterId = ParameterIdFromStored(parameterId);
  if (parameterId < kFirstBandParameter || parameterId > kLastBandParameter) return;
  SetBand(parameterId - kFirstBandParameter, ((value * kSliderMax) >> 6) - PeakingBank::kMaxGainDb);
}

void EqualizerLine::ApplyControl(int32_t controlId, int32_t value) {
  const int32_t band = controlId - kFirstSlider;
  if (band >= 0 && band < PeakingBank::kBands) {
    SetBand(band, PeakingBank::kMaxGainDb - ClampToRange(value, 0, kSliderMax));
  } else {
    Effect::ApplyControl(controlId, value);
  }
}

void EqualizerLine::SetBand(int32_t band, int32_t gainDb) {
  gain_[band] = ClampToRange(gainDb, -PeakingBank::kMaxGainDb, PeakingBank::kMaxGainDb);
  bank_.SetBand(band, gain_[band]);
}
