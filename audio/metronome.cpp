/*
 * Mixes short sounds into the output by stepping through their samples in 256ths, which also
 * adapts the sound's rate to the output's. The interface thread builds the sounds and hands them
 * over through two atomics, active_ for the beats and calibrationCued_ for the calibration click.
 * On the output thread Trigger picks a sound and level, Start resets the playing position, and
 * successive Mix calls add the sound until it ends.
 */
#include "audio/metronome.h"

#include <algorithm>

namespace {

constexpr int32_t kBeepSamples = 2048;
constexpr float kBeepFrequency = 500.0f;
constexpr int32_t kAccentBeepSamples = 3096;
constexpr float kAccentBeepFrequency = 1000.0f;
constexpr int32_t kCalibrationClickSamples = 256;
constexpr float kCalibrationClickFrequency = 4000.0f;
constexpr int32_t kCalibrationClickLevel = 58;

}  // namespace

void Metronome::Init(const ResourceModule* instance, int32_t outputRate) {
  // Set before SetType, which reads it to load the click.
  instance_ = instance;
  // A rate of 0 or less keeps the previous one, so Start never divides by zero.
  if (outputRate > 0) outputRate_ = outputRate;
  if (type_ == kNoType) SetType(kClick);
}

void Metronome::SetType(int32_t type) {
  if (type == type_) return;
  type_ = type;
  // Returning here also keeps other types from indexing built_, which has two entries.
  if (type != kClick && type != kBeep) {
    active_.store(nullptr, std::memory_order_release);
    return;
  }
  std::unique_ptr<const Sounds>& built = built_[type];
  if (!built) {
    // A sound that fails to load stays empty and the metronome is silent.
    auto sounds = std::make_unique<Sounds>();
    sounds->type = type;
    if (type == kClick) {
      sounds->normal.LoadResource(instance_, kClickResource);
    } else {
      sounds->normal.MakeTone(SoundFX::kSquare, kBeepSamples, kBeepFrequency);
      sounds->accent.MakeTone(SoundFX::kSquare, kAccentBeepSamples, kAccentBeepFrequency);
    }
    built = std::move(sounds);
  }
  // The release pairs with the acquire in Trigger, so the output thread sees the sounds completely
  // built.
  active_.store(built.get(), std::memory_order_release);
}

void Metronome::SetVolume(int32_t volume) {
  volume_ = std::clamp(volume, 0, kMaxVolume);
}

void Metronome::SetCountInBars(int32_t bars) {
  countInBars_ = std::clamp(bars, 0, kMaxCountInBars);
}

void Metronome::Apply(const MetronomeSettings& settings) {
  SetVolume(settings.volume);
  SetCountInBars(settings.countInBars);
  SetMetronomeEnabled(settings.metronomeEnabled != 0);
  SetCountInEnabled(settings.countInEnabled != 0);
  SetType(settings.metroType);
}

MetronomeSettings Metronome::Settings() const {
  MetronomeSettings settings;
  settings.volume = volume_;
  settings.countInBars = countInBars_;
  settings.metronomeEnabled = metronomeEnabled_;
  settings.countInEnabled = countInEnabled_;
  settings.metroType = type_;
  return settings;
}

void Metronome::LoadSettings(const XmlDocNode& element) {
  MetronomeSettings settings;
  settings.Load(element);
  Apply(settings);
}

void Metronome::SaveSettings(const XmlDocNode& element) const {
  Settings().Save(element);
}

bool Metronome::Trigger(bool accent) {
  if (playing_) return false;
  const Sounds* sounds = active_.load(std::memory_order_acquire);
  if (sounds == nullptr) return false;
  // Levels are in 64ths: volume 32 gives an ordinary click 32 * 24 / 64 = 12 and an accent 24.
  const int32_t volume = volume_;
  // Click plays one sound for both beats, the accent twice as loud.
  if (sounds->type == kClick) return Start(sounds->normal, (volume * (accent ? 48 : 24)) >> 6);
  return Start(accent ? sounds->accent : sounds->normal, volume);
}

bool Metronome::Start(const SoundFX& sound, int32_t level) {
  // 8-bit sounds are never built here; reading them as 16-bit would run past their end.
  if (sound.Samples16().empty()) return false;
  level_ = level;
  sampleData_ = sound.Samples16().data();
  position_ = 0;
  // A 22050 Hz sound on a 44100 Hz output gets a step of 128, so each source sample serves two
  // frames.
  end_ = int64_t{sound.SampleCount()} * 256;
  // At least one 256th, so a very low sound rate still ends.
  step_ = std::max<int64_t>(int64_t{sound.SampleRate()} * 256 / outputRate_, 1);
  playing_ = true;
  return true;
}

void Metronome::CueCalibrationClick() {
  if (!calibrationClick_) {
    auto click = std::make_unique<SoundFX>();
    click->MakeTone(SoundFX::kSquare, kCalibrationClickSamples, kCalibrationClickFrequency);
    calibrationClick_ = std::move(click);
  }
  // Raised only after the click exists, since Mix dereferences it as soon as it sees the flag.
  calibrationCued_.store(true, std::memory_order_release);
}

void Metronome::Mix(int16_t* samples, int32_t count, bool stereo) {
  // The exchange clears the flag, so one cue starts one click. Calling Start directly bypasses
  // Trigger's refusal while another click sounds.
  if (calibrationCued_.exchange(false, std::memory_order_acquire))
    Start(*calibrationClick_, kCalibrationClickLevel);
  const int32_t channels = stereo ? 2 : 1;
  const int32_t frames = count / channels;
  if (!playing_ || frames < 1) return;
  for (int32_t frame = 0; frame < frames; ++frame) {
    const int32_t value = sampleData_[position_ >> 8] * level_;
    position_ += step_;
    // Tested before the next read, so sampleData_ is never indexed at or past end_; the frame that
    // reaches the end adds nothing.
    if (position_ >= end_) {
      playing_ = false;
      return;
    }
    for (int32_t channel = 0; channel < channels; ++channel) {
      int16_t& out = samples[frame * channels + channel];
      // Shifting by 6 undoes the 64ths. The sum is an int until clamped, so 20000 + 20000 becomes
      // 32767 instead of wrapping.
      out = static_cast<int16_t>(std::clamp(out + (value >> 6), -32768, 32767));
    }
  }
}
