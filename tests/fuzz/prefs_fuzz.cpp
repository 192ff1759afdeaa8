// PREFS.XML as the program reads it at start: the buffer geometry first, then every other key. The record
// insert effects it names are restored into their slots and play a block, so that a stored value out of
// its range would show in the effect's processing.
#include <array>

#include "effects/stored_effect.h"
#include "foundation/preferences.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/scratch_folder.h"

int FuzzPreferencesFile(const uint8_t* data, size_t size) {
  const std::string path = WriteInputFile(FreshScratchFolder(), kPreferencesFileName, data, size);
  LoadBufferSettings(path);
  Preferences prefs;
  LoadPreferences(prefs, path);

  CheckedMutex mixingLock;
  CheckedMutex recordLock;
  EffectSlots slots(mixingLock, recordLock);
  for (int32_t i = 0; i < 3; ++i) {
    Effect* effect = RestoreEffect(slots, BusSlot{EffectSlots::kAuxBuses + i},
                                   prefs.recordInserts[static_cast<size_t>(i)]);
    if (!effect) continue;
    std::array<int16_t, 512> block;
    for (size_t s = 0; s < block.size(); ++s) block[s] = static_cast<int16_t>((s % 64) * 1024 - 32768);
    effect->ProcessBlock(block.data(), static_cast<int32_t>(block.size()));
  }
  return 0;
}
