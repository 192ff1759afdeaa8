#include "effects/effect.h"

#include "foundation/xml_keys.h"

Effect::~Effect() = default;

int32_t Effect::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  if (event == kMsgPenMove || event == kMsgPenDown || event == kMsgPenUp) return 0;
  return Broadcast(event, wparam, lparam);
}

bool Effect::BeginInit(int32_t sampleRate, int32_t typeNumber) {
  RemoveChildren();
  typeNumber_ = typeNumber;
  sampleRate_ = ClampToRange(sampleRate, kEffectMinSampleRate, kEffectMaxSampleRate);
  return sampleRate == sampleRate_;
}

int32_t Effect::Init(int32_t sampleRate, int32_t typeNumber) {
  BeginInit(sampleRate, typeNumber);
  return 0;
}

int32_t Effect::ProcessSample(int32_t) {
  return 0;
}

void Effect::ProcessBlock(int16_t*, int32_t) {}

int32_t Effect::LoadSettings(const XmlDocNode& node) {
  inputLevel_ = ClampToRange(XmlGetInt(node, "InputLevel", 0), 0, kLevelMax);
  mix_ = ClampToRange(XmlGetInt(node, "Mix", 0), 0, kLevelMax);
  return 1;
}

int32_t Effect::SaveSettings(const XmlDocNode& node) const {
  XmlSetInt(node, "InputLevel", inputLevel_);
  XmlSetInt(node, "Mix", mix_);
  return 1;
}

int32_t Effect::ListParameters(std::vector<EffectParameter>&) const {
  return 0;
}

void Effect::SetParameter(int32_t, int32_t) {}

void Effect::Reset() {}

void Effect::ApplyControl(int32_t controlId, int32_t value) {
  if (controlId == kMixFaderId) mix_ = ClampToRange(value, 0, kLevelMax);
  if (controlId == kInputFaderId) inputLevel_ = ClampToRange(value, 0, kLevelMax);
}

int32_t Effect::ListWithCommon(std::vector<EffectParameter>& list, std::vector<EffectParameter> own) {
  list = {{"Level", kParameterLevel}, {"Mix", kParameterMix}};
  list.insert(list.end(), own.begin(), own.end());
  return 2;
}

bool Effect::SetCommonParameter(int32_t parameterId, int32_t value) {
  if (parameterId == kParameterMix) {
    mix_ = ClampToRange(value, 0, kLevelMax);
    return true;
  }
  if (parameterId == kParameterLevel) {
    inputLevel_ = ClampToRange(value, 0, kLevelMax);
    return true;
  }
  return false;
}

void Effect::FlagPeak() {
  peakHold_ = sampleRate_;
  peakLit_ = 1;
}
