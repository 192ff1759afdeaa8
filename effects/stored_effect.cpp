/*
 * Carries an effect's settings between a stored record and a live effect through a temporary XML
 * block, the form that both sides read and write.
 */
#include "effects/stored_effect.h"

Effect* RestoreEffect(EffectSlots& slots, BusSlot slot, const StoredEffectSettings& stored) {
  if (stored.type == 0) return nullptr;
  const XmlDocNode block = XmlDocNode::CreateTop(u"Effect", false);
  stored.Save(block);
  return slots.LoadEffect(slot, block);
}

StoredEffectSettings StoreEffect(const Effect* effect) {
  const XmlDocNode block = XmlDocNode::CreateTop(u"Effect", false);
  SaveEffect(effect, block);
  StoredEffectSettings stored;
  stored.Load(block);
  return stored;
}
