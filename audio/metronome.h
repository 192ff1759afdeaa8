#pragma once
// The metronome: a click on every beat while the song plays, an accented one on the first beat of a bar, and
// the count-in before a recording. The render callback decides when a beat falls and calls Trigger and Mix.
//
// Threads: Trigger and Mix run on the output thread; everything else on the user interface thread. Each
// type's sounds are built once and kept for the metronome's life, and a type change only switches which set
// Trigger reads, so a click that is still sounding never reads released samples.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "audio/sound_fx.h"
#include "foundation/preference_sections.h"
#include "foundation/shared_word.h"

struct ResourceModule;

class Metronome {
 public:
  enum Type : int32_t { kNoType = -1, kClick = 0, kBeep = 1 };
  static constexpr int32_t kClickResource = 150;
  static constexpr int32_t kMaxVolume = 64;
  static constexpr int32_t kMaxCountInBars = 8;

  Metronome() = default;
  Metronome(const Metronome&) = delete;
  Metronome& operator=(const Metronome&) = delete;

  // Where the click comes from (null: the program's resources) and the output rate; loads the click unless a
  // type was set before.
  void Init(const ResourceModule* instance, int32_t outputRate);
  // 0 Click, 1 Beep; any other type has no sound and never clicks.
  void SetType(int32_t type);
  void SetVolume(int32_t volume);     // held to 0..64
  void SetCountInBars(int32_t bars);  // held to 0..8
  void SetMetronomeEnabled(bool on) { metronomeEnabled_ = on ? 1 : 0; }
  void SetCountInEnabled(bool on) { countInEnabled_ = on ? 1 : 0; }

  int32_t GetType() const { return type_; }
  int32_t Volume() const { return volume_; }
  int32_t CountInBars() const { return countInBars_; }
  bool MetronomeEnabled() const { return metronomeEnabled_ != 0; }
  bool CountInEnabled() const { return countInEnabled_ != 0; }
  // What the record command passes to the song position.
  int32_t CountInBarsForRecording() const { return CountInEnabled() ? CountInBars() : 0; }

  // The "Metronome" preference keys; loading applies the type.
  void Apply(const MetronomeSettings& settings);
  MetronomeSettings Settings() const;
  void LoadSettings(const XmlDocNode& element);
  void SaveSettings(const XmlDocNode& element) const;

  // Output thread. Starts a click; false while one still sounds (clicks never overlap) or without a sound.
  bool Trigger(bool accent);
  // Output thread. Adds the sounding click to `count` samples (frames of two when stereo), saturating.
  // A cued calibration click starts here first.
  void Mix(int16_t* samples, int32_t count, bool stereo);
  // Interface thread: the latency calibration's click (a 4000 Hz square of 256 samples) starts at level 58
  // in the output's next block, cutting off a click still sounding. The sound is built once and kept.
  void CueCalibrationClick();
  bool Playing() const { return playing_; }

 private:
  struct Sounds {
    int32_t type;
    SoundFX normal;  // every beat of Click, the ordinary beat of Beep
    SoundFX accent;  // the first beat of a bar in Beep
  };

  bool Start(const SoundFX& sound, int32_t level);

  const ResourceModule* instance_ = nullptr;
  SharedWord type_{kNoType};
  SharedWord volume_{32};
  SharedWord countInBars_{2};
  SharedWord metronomeEnabled_{0};
  SharedWord countInEnabled_{0};
  SharedWord outputRate_{44100};
  std::array<std::unique_ptr<const Sounds>, 2> built_;  // by type; never released before the metronome
  std::atomic<const Sounds*> active_{nullptr};
  std::unique_ptr<const SoundFX> calibrationClick_;
  std::atomic<bool> calibrationCued_{false};

  // The sounding click: output thread only. Positions are in 256ths of a source sample.
  bool playing_ = false;
  int32_t level_ = 0;  // in 64ths
  int64_t step_ = 0;
  int64_t position_ = 0;
  int64_t end_ = 0;
  const int16_t* sampleData_ = nullptr;
};
