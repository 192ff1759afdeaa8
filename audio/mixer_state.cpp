/*
 * Puts the mixer back to its defaults, with sends, inserts, solo and mute off; the aux returns,
 * unlike the sends, start switched on.
 */
#include "audio/mixer_state.h"

void MixerState::Reset() {
  for (ChannelStrip& strip : strips) {
    strip.volume = kDefaultVolume;
    strip.pan = kDefaultPan;
    for (int32_t bus = 0; bus < kAuxBuses; ++bus) {
      strip.auxSend[bus] = kDefaultAuxLevel;
      strip.auxSendOn[bus] = 0;
    }
  }
  for (auto& inserts : insertOn)
    for (SharedWord& on : inserts) on = 0;
  for (int32_t bus = 0; bus < kAuxBuses; ++bus) {
    auxReturn[bus] = kDefaultAuxLevel;
    auxReturnOn[bus] = 1;
  }
  soloMask = 0;
  muteMask = 0;
  previewBypass = 0;
}
