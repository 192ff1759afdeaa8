/*
 * Holds the effects of the preview, bus and track insert slots and exchanges them while audio may
 * be running. Each ReplaceEffect overload picks the slot, its lock and its type record, and
 * Replace does the work.
 */
#include "effects/effect_slots.h"

EffectSlots::EffectSlots(CheckedMutex& mixingLock, CheckedMutex& recordLock, Factory factory)
    : mixingLock_(mixingLock), recordLock_(recordLock), factory_(factory) {}

Effect* EffectSlots::ReplaceEffect(PreviewSlot, int32_t type, const XmlDocNode& settings) {
  return Replace({&preview_, &mixingLock_, nullptr}, type, settings);
}

Effect* EffectSlots::ReplaceEffect(BusSlot slot, int32_t type, const XmlDocNode& settings) {
  if (!ValidBus(slot.bus)) return nullptr;
  // The buses from kAuxBuses upwards are guarded by the record lock, the ones below by the mixing
  // lock.
  CheckedMutex* lock = slot.bus < kAuxBuses ? &mixingLock_ : &recordLock_;
  return Replace({&bus_[slot.bus], lock, &busType_[slot.bus]}, type, settings);
}

Effect* EffectSlots::ReplaceEffect(TrackInsertSlot slot, int32_t type, const XmlDocNode& settings) {
  if (!ValidInsert(slot.track, slot.insert)) return nullptr;
  return Replace({&insert_[slot.track][slot.insert], &mixingLock_, &insertType_[slot.track][slot.insert]},
                 type, settings);
}

Effect* EffectSlots::Replace(const Target& target, int32_t type, const XmlDocNode& settings) {
  CHECK_NOT_AUDIO_THREAD();
  CHECK_NOT_HELD(*target.lock);
  // Everything that allocates or frees happens outside the lock, so the audio code waits only for the
  // exchange.
  std::unique_ptr<Effect> effect = factory_(type);
  if (effect) {
    // Settings come before Init, which derives its values from them. Empty settings are skipped
    // because loading would read every missing key as 0 and lose the defaults.
    if (!settings.IsEmpty()) effect->LoadSettings(settings);
    effect->Init(kEffectSampleRate, type);
  }
  // Taken before the swap, after which effect holds the old one.
  Effect* installed = effect.get();
  {
    std::lock_guard guard(*target.lock);
    // The type changes under the same lock as the effect, and is stored even if the factory
    // returned null and the slot becomes empty.
    if (target.type) *target.type = type;
    target.effect->swap(effect);
  }
  return installed;  // the old effect goes here, after the lock
}

Effect* EffectSlots::Bus(int32_t bus) const {
  return ValidBus(bus) ? bus_[bus].get() : nullptr;
}

Effect* EffectSlots::TrackInsert(int32_t track, int32_t insert) const {
  return ValidInsert(track, insert) ? insert_[track][insert].get() : nullptr;
}

int32_t EffectSlots::BusType(int32_t bus) const {
  return ValidBus(bus) ? busType_[bus] : 0;
}

int32_t EffectSlots::TrackInsertType(int32_t track, int32_t insert) const {
  return ValidInsert(track, insert) ? insertType_[track][insert] : 0;
}

void SaveEffect(const Effect* effect, const XmlDocNode& block) {
  // An empty slot is stored as ID 0 with no further keys.
  XmlSetInt(block, "ID", effect ? effect->TypeNumber() : 0);
  if (effect) effect->SaveSettings(block);
}
