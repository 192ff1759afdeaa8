/*
 * Supplies what the effects share: the control panel, the sample rate check, and loading, saving
 * and control of parameters. The parameter functions pass the effect itself to common helpers, so
 * a derived class mainly describes its settings in Parameters(). A derived Init calls BeginInit
 * first and BuildPanel once its own setup has succeeded. The processing functions here are plain
 * defaults to override.
 */
#include "effects/effect.h"

#include "effects/effect_panel.h"
#include "ui/desktop.h"

Effect::Effect(const char* title, int32_t defaultMix) : title_(title), mix_(defaultMix) {}

Effect::~Effect() = default;

int32_t Effect::HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam) {
  // Pen events stop here and do not reach the child controls.
  if (event == kMsgPenMove || event == kMsgPenDown || event == kMsgPenUp) return 0;
  if (event == kMsgCommand && panel_) {
    // The low 16 bits of wparam and the next 16 go on as separate values: 0x00010002 gives 2 and
    // 1.
    panel_->Command(static_cast<uint16_t>(wparam), static_cast<uint16_t>(wparam >> 16), lparam);
    return 1;
  }
  if (event == kMsgPaint && panel_) panel_->Refresh(CurrentDesktop() ? CurrentDesktop()->CaptureHolder() : nullptr);
  return Broadcast(event, wparam, lparam);
}

void Effect::BuildPanel() {
  // The old panel is destroyed before the new one is built, so the two never exist together.
  panel_.reset();
  panel_ = std::make_unique<EffectPanel>(*this);
  // A virtual call, so BuildPanel belongs in Init: from this class's constructor it would reach
  // only the base version.
  AddOwnControls(*panel_);
}

bool Effect::BeginInit(int32_t sampleRate, int32_t typeNumber) {
  panel_.reset();
  RemoveChildren();
  typeNumber_ = typeNumber;
  // The clamped rate is stored even when the result is false, so derived classes can still work
  // out lengths from it.
  sampleRate_ = ClampToRange(sampleRate, kEffectMinSampleRate, kEffectMaxSampleRate);
  return sampleRate == sampleRate_;
}

int32_t Effect::Init(int32_t sampleRate, int32_t typeNumber) {
  BeginInit(sampleRate, typeNumber);
  // The base class always reports failure; a usable effect overrides Init.
  return 0;
}

int32_t Effect::ProcessSample(int32_t) {
  return 0;
}

void Effect::ProcessWet(int32_t* samples, int32_t count) {
  for (int32_t i = 0; i < count; ++i) samples[i] = ProcessSample(samples[i]);
}

// Leaves the block as it is, unlike the base ProcessSample, which gives silence.
void Effect::ProcessBlock(int16_t*, int32_t) {}

int32_t Effect::LoadSettings(const XmlDocNode& node) {
  LoadParameters(*this, node);
  return 1;
}

int32_t Effect::SaveSettings(const XmlDocNode& node) const {
  SaveParameters(*this, node);
  return 1;
}

int32_t Effect::ListParameters(std::vector<EffectParameter>& list) const {
  return ListControllerParameters(*this, list);
}

void Effect::SetParameter(int32_t parameterId, int32_t value) {
  ApplyControllerValue(*this, parameterId, value);
}

void Effect::Reset() {}

void Effect::ApplyControl(int32_t controlId, int32_t value) {
  ApplyControlValue(*this, controlId, value);
}

const EffectParameterTable& Effect::Parameters() const {
  static constexpr EffectParameterTable kNone;
  return kNone;
}

std::span<const EffectParameterRow> Effect::CommonParameters() {
  static constexpr EffectParameterRow kRows[] = {
      {.key = "InputLevel",
       .name = "Level",
       .low = 0,
       .high = kLevelMax,
       .controlId = kInputFaderId,
       .controller = {.id = kParameterLevel},
       .access = Access<&Effect::inputLevel_>()},
      {.key = "Mix",
       .name = "Mix",
       .low = 0,
       .high = kLevelMax,
       .controlId = kMixFaderId,
       .controller = {.id = kParameterMix},
       .access = Access<&Effect::mix_>()},
  };
  return kRows;
}

void Effect::FlagPeak() {
  // Reloads the hold rather than adding to it, so a new peak starts it afresh.
  peakHold_ = sampleRate_;
  peakLit_ = 1;
}
