#pragma once
// The mixer's settings: what the mixer panel, controller automation and the project file change and the
// playback mixer reads on its next sample. Levels and pans are in 64ths (64 = unity, pan 0 full left).
#include <array>
#include <cstdint>

#include "foundation/shared_word.h"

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

  // Mute and solo: one bit per track; tracks from 32 on have no bit and are never muted or soloed.
  void SetMute(int32_t track, bool on) { SetBit(muteMask, track, on); }
  void SetSolo(int32_t track, bool on) { SetBit(soloMask, track, on); }
  bool IsMuted(int32_t track) const { return HasBit(muteMask, track); }
  bool IsSoloed(int32_t track) const { return HasBit(soloMask, track); }
  // Whether a track's streams are heard: with any solo only soloed tracks play (solo wins over mute).
  bool TrackAudible(int32_t track) const {
    const int32_t solo = soloMask;
    return solo != 0 ? HasBit(solo, track) : !IsMuted(track);
  }

  std::array<ChannelStrip, kStrips> strips;
  std::array<std::array<SharedWord, kInsertsPerTrack>, kTracks> insertOn;  // 0 or 1
  std::array<SharedWord, kAuxBuses> auxReturn;
  std::array<SharedWord, kAuxBuses> auxReturnOn;  // 0 or 1
  SharedWord soloMask;                            // bit t for track t; any bit set: only soloed tracks play
  SharedWord muteMask;
  SharedWord previewBypass;  // 1: the preview is heard without the preview effect

 private:
  static bool ValidBit(int32_t track) { return track >= 0 && track < 32; }
  static uint32_t Bit(int32_t track) { return uint32_t{1} << track; }
  static bool HasBit(int32_t mask, int32_t track) {
    return ValidBit(track) && (static_cast<uint32_t>(mask) & Bit(track)) != 0;
  }
  static void SetBit(SharedWord& mask, int32_t track, bool on) {
    if (!ValidBit(track)) return;
    const uint32_t bits = static_cast<uint32_t>(static_cast<int32_t>(mask));
    mask = static_cast<int32_t>(on ? bits | Bit(track) : bits & ~Bit(track));
  }
};
