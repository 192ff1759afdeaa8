#pragma once
// The mixer's settings: what the mixer panel, controller automation and the project file change and the
// playback mixer reads on its next sample. Levels and pans are in 64ths (64 = unity, pan 0 full left).
#include <array>
#include <cstdint>

#include "effects/shared_word.h"

struct ChannelStrip {
  static constexpr int32_t kAuxBuses = 3;

  SharedWord volume;
  SharedWord pan;
  std::array<SharedWord, kAuxBuses> auxSend;    // post-fader send level to each aux bus
  std::array<SharedWord, kAuxBuses> auxSendOn;  // 0 or 1
};

struct MixerState {
  static constexpr int32_t kTracks = 12;
  static constexpr int32_t kMasterStrip = 12;  // strips 0..11 are the tracks
  static constexpr int32_t kStrips = 13;
  static constexpr int32_t kAuxBuses = ChannelStrip::kAuxBuses;
  static constexpr int32_t kInsertsPerTrack = 3;
  static constexpr int32_t kLevelMax = 64;
  static constexpr int32_t kDefaultVolume = 48;
  static constexpr int32_t kDefaultPan = 32;
  static constexpr int32_t kDefaultAuxLevel = 32;  // sends and returns
  // The tracks' bits in the solo and mute masks.
  static constexpr int32_t kTrackMask = (1 << kTracks) - 1;

  MixerState() { Reset(); }
  MixerState(const MixerState&) = delete;
  MixerState& operator=(const MixerState&) = delete;

  // A new project's mixer: every fader at 48, pans centred, sends at 32 and off, returns at 32 and on,
  // inserts off, no solo or mute.
  void Reset();

  std::array<ChannelStrip, kStrips> strips;
  std::array<std::array<SharedWord, kInsertsPerTrack>, kTracks> insertOn;  // 0 or 1
  std::array<SharedWord, kAuxBuses> auxReturn;
  std::array<SharedWord, kAuxBuses> auxReturnOn;  // 0 or 1
  SharedWord soloMask;                            // bit t for track t; any bit set: only soloed tracks play
  SharedWord muteMask;
};
