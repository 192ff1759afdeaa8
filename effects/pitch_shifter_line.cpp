#include "effects/pitch_shifter_line.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace {
// Longer blocks pass through the processor in pieces of this size.
constexpr int32_t kScratchLength = 4096;
// Rounds of silence offered while laying down the lead; the processor's own buffering needs far fewer at
// any shift, so Init ends even if it never delivers.
constexpr int32_t kMaxLeadRounds = 64;
constexpr float kFullScale = 32768.0f;

// Rounded and limited to just beyond 16 bits, so that the peak indicator sees an overflow.
int32_t ToSample(float v) {
  return static_cast<int32_t>(std::lrint(std::fmax(std::fmin(v * kFullScale, 40000.0f), -40000.0f)));
}
}  // namespace

PitchShifterLine::PitchShifterLine() : Effect("#FFFFFFPitch Shifter", kLevelMax) {}

PitchShifterLine::~PitchShifterLine() = default;

int32_t PitchShifterLine::Init(int32_t sampleRate, int32_t typeNumber) {
  pipeline_.reset();
  scratch_.reset();
  if (!BeginInit(sampleRate, typeNumber)) return 0;
  scratch_.reset(new (std::nothrow) float[kScratchLength]);
  pipeline_.reset(new (std::nothrow) soundtouch::SoundTouch);
  if (!scratch_ || !pipeline_) {
    pipeline_.reset();
    return 0;
  }
  pipeline_->setSampleRate(SampleRate());
  pipeline_->setChannels(1);
  pipeline_->setTempoChange(0);
  pipelineSemiTones_ = semiTones_;
  pipeline_->setPitchSemiTones(pipelineSemiTones_);
  pipeline_->setRateChange(0);
  pipeline_->setSetting(SETTING_USE_QUICKSEEK, 1);
  pipeline_->setSetting(SETTING_USE_AA_FILTER, 0);
  pipeline_->clear();
  BuildPanel();
  LayDownLead();
  return 1;
}

void PitchShifterLine::ProcessBlock(int16_t* samples, int32_t count) {
  if (count <= 0) return;
  const int32_t mix = Mix();
  const int32_t dry = kLevelMax - mix;
  const int32_t inputLevel = InputLevel();
  if (inputLevel < kLevelMax) {
    for (int32_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>((samples[i] * inputLevel) >> 6);
  }
  const int32_t semiTones = semiTones_;
  // At no shift the processor is neither fed nor drained: what it holds waits for the next shift.
  if (semiTones == 0 || !pipeline_) return;
  FollowSemiTones(semiTones);
  for (int32_t done = 0; done < count; done += kScratchLength) {
    const int32_t n = std::min(kScratchLength, count - done);
    for (int32_t i = 0; i < n; ++i) scratch_[i] = samples[done + i] / kFullScale;
    pipeline_->putSamples(scratch_.get(), static_cast<uint32_t>(n));
  }
  // Short of a whole block, the block keeps its input and the output waits for later blocks.
  if (ReadySamples() < count) return;
  for (int32_t done = 0; done < count;) {
    const auto received = static_cast<int32_t>(pipeline_->receiveSamples(
        scratch_.get(), static_cast<uint32_t>(std::min(kScratchLength, count - done))));
    if (received == 0) break;
    for (int32_t i = 0; i < received; ++i) {
      int16_t& s = samples[done + i];
      s = static_cast<int16_t>((SaturateAndFlag(ToSample(scratch_[i])) * mix + s * dry) >> 6);
    }
    done += received;
  }
}

void PitchShifterLine::Reset() {
  if (pipeline_) pipeline_->clear();
}

const EffectParameterTable& PitchShifterLine::Parameters() const {
  // A new shift is only stored: the processor takes it at the start of the next block, as it must not
  // change under one.
  static constexpr EffectParameterRow kRows[] = {
      {.key = "SemiTones",
       .name = "Semitone",
       .low = -kMaxSemiTones,
       .high = kMaxSemiTones,
       .controlId = 2,
       .knob = {.x = kFirstKnob.x, .y = kFirstKnob.y, .low = -12, .high = 12},
       .access = Access<&PitchShifterLine::semiTones_>()},
  };
  // Controllers reach only "Level" and "Mix".
  static constexpr EffectParameterTable kTable{.takesControllers = true, .rows = kRows};
  return kTable;
}

int32_t PitchShifterLine::ReadySamples() const {
  return pipeline_ ? static_cast<int32_t>(pipeline_->numSamples()) : 0;
}

void PitchShifterLine::FollowSemiTones(int32_t semiTones) {
  if (semiTones == pipelineSemiTones_) return;
  pipeline_->setPitchSemiTones(semiTones);
  pipelineSemiTones_ = semiTones;
}

void PitchShifterLine::LayDownLead() {
  std::fill_n(scratch_.get(), kLead, 0.0f);
  for (int32_t round = 0; round < kMaxLeadRounds && ReadySamples() < kLead; ++round)
    pipeline_->putSamples(scratch_.get(), kLead);
}
