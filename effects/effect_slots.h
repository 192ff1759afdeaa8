#pragma once
// The effect slots of the audio engine: three inserts on each of the 12 tracks, one effect on each of the
// 3 aux buses, three record inserts and the preview of Apply Effect. Each slot belongs to the lock of the
// audio code that runs it: the record lock for record inserts, the mixing lock for all others.
#include <cstdint>
#include <memory>

#include "effects/effect.h"
#include "effects/effect_types.h"
#include "foundation/thread_checks.h"
#include "foundation/xml_keys.h"

struct PreviewSlot {};
struct BusSlot {
  int32_t bus;  // 0..2 aux buses, 3..5 record inserts
};
struct TrackInsertSlot {
  int32_t track;   // 0..11
  int32_t insert;  // 0..2
};

class EffectSlots {
 public:
  static constexpr int32_t kTracks = 12;
  static constexpr int32_t kInsertsPerTrack = 3;
  static constexpr int32_t kAuxBuses = 3;
  static constexpr int32_t kBusSlots = 6;  // the aux buses, then the record inserts

  using Factory = std::unique_ptr<Effect> (*)(int32_t type);

  // The locks belong to the audio engine and must outlive the slots.
  EffectSlots(CheckedMutex& mixingLock, CheckedMutex& recordLock, Factory factory = CreateEffect);

  // Puts a new effect of `type` in the slot, or leaves it empty for 0 and unknown numbers; the bus and
  // track forms record `type` in the slot's type table either way. The new effect is created, given
  // `settings` when that node is not empty, and initialised before the slot's lock is taken; the new one
  // is installed while the lock is held, so no audio code is inside the old one, which is destroyed after
  // the lock is released. Not on an audio thread, and not with the slot's lock held.
  // Returns the new effect, or null (also for a slot out of range, which changes nothing).
  Effect* ReplaceEffect(PreviewSlot slot, int32_t type, const XmlDocNode& settings = {});
  Effect* ReplaceEffect(BusSlot slot, int32_t type, const XmlDocNode& settings = {});
  Effect* ReplaceEffect(TrackInsertSlot slot, int32_t type, const XmlDocNode& settings = {});

  // A stored effect block: its "ID" and the class's keys.
  template <typename Slot>
  Effect* LoadEffect(Slot slot, const XmlDocNode& block) {
    return ReplaceEffect(slot, XmlGetInt(block, "ID", 0), block);
  }

  // The slot's effect, or null. The audio code holds the slot's lock while it uses one.
  Effect* Preview() const { return preview_.get(); }
  Effect* Bus(int32_t bus) const;
  Effect* TrackInsert(int32_t track, int32_t insert) const;
  // The type number last chosen for the slot, even when no effect could be made of it.
  int32_t BusType(int32_t bus) const;
  int32_t TrackInsertType(int32_t track, int32_t insert) const;

 private:
  struct Target {
    std::unique_ptr<Effect>* effect;
    CheckedMutex* lock;
    int32_t* type;  // null for the preview
  };
  Effect* Replace(const Target& target, int32_t type, const XmlDocNode& settings);
  static bool ValidBus(int32_t bus) { return bus >= 0 && bus < kBusSlots; }
  static bool ValidInsert(int32_t track, int32_t insert) {
    return track >= 0 && track < kTracks && insert >= 0 && insert < kInsertsPerTrack;
  }

  CheckedMutex& mixingLock_;
  CheckedMutex& recordLock_;
  Factory factory_;
  std::unique_ptr<Effect> preview_;
  std::unique_ptr<Effect> bus_[kBusSlots];
  std::unique_ptr<Effect> insert_[kTracks][kInsertsPerTrack];
  int32_t busType_[kBusSlots] = {};
  int32_t insertType_[kTracks][kInsertsPerTrack] = {};
};

// Writes a slot's block: "ID" (the type number, 0 for an empty slot), then the effect's settings.
void SaveEffect(const Effect* effect, const XmlDocNode& block);
