#pragma once
// The edit fixture with a playback mixer prepared for offline renders, at 120 bpm so that one bar (1920
// ticks) is exactly 88 200 samples and a beat (480 ticks) 22 050.
#include <mutex>
#include <string>
#include <vector>

#include "audio/offline_render.h"
#include "audio/playback_mixer.h"
#include "tests/editing/edit_fixture.h"

inline constexpr int32_t kBeatSamples = 22050;
inline constexpr int32_t kBarSamples = 88200;

class MixTest : public EditTest {
 protected:
  MixTest() {
    doc.song.SetTempo(120);
    std::lock_guard lock(doc.mixingLock);
    mixer.Prepare(4096, kRenderBlockFrames);
    mixer.SetPoolFolder(home.path());
  }

  // A clip of `count` samples of `value` with its part at `tick` on `track`.
  void PlaceConstant(int32_t clip, int16_t value, int32_t count, int32_t track, int32_t tick = 0) {
    WriteClip(clip, std::vector<int16_t>(static_cast<size_t>(count), value));
    AddPartOf(clip, tick, track);
  }

  // Every strip at unity with the whole signal on one side, the master at unity too.
  void Unity(int32_t track, int32_t pan) {
    doc.mixer.strips[static_cast<size_t>(track)].volume = 64;
    doc.mixer.strips[static_cast<size_t>(track)].pan = pan;
    doc.mixer.strips[MixerState::kMasterStrip].volume = 64;
  }

  // The clip of the selected part on the track; 0 when there is none.
  int32_t SelectedClipOn(int32_t track) const {
    for (int32_t i = 0; i < doc.arrangement.PartCount(); ++i) {
      const PartRecord& part = doc.arrangement.Part(i);
      if (part.track == track && part.Selected()) return static_cast<int32_t>(part.clip);
    }
    return 0;
  }

  // The sample files of the pool, by name.
  std::vector<std::string> SampleFiles() const {
    std::vector<std::string> names;
    for (const FolderEntry& entry : ListFolder(home.path(), "S*.WAV")) names.push_back(entry.name);
    return names;
  }

  PlaybackMixer mixer{doc};
};
