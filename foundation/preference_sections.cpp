/*
 * Moves each settings group between its struct and the attributes of an XML element. Load checks
 * numbers as they come in, either replacing a bad one by its default or clamping it, while Save
 * writes the fields as they stand.
 */
#include "foundation/preference_sections.h"

#include <algorithm>

#include "foundation/xml_keys.h"

namespace {
// A value out of range gives the fallback, not the nearest limit.
int32_t InRangeOr(int32_t value, int32_t low, int32_t high, int32_t fallback) {
  return value >= low && value <= high ? value : fallback;
}
}  // namespace

void BufferSettings::Load(const XmlDocNode& settings) {
  const int32_t readSize = XmlGetInt(settings, "AudioBufferSize", kBuiltInSize);
  // A buffer must hold whole 4-byte frames: 4096 is kept, while 4098 and 65540 both give 2048.
  size = readSize % 4 == 0 ? InRangeOr(readSize, 80, 65536, kBuiltInSize) : kBuiltInSize;
  count = InRangeOr(XmlGetInt(settings, "AudioBufferCount", kBuiltInCount), 2, 256, kBuiltInCount);
}

void BufferSettings::Save(const XmlDocNode& settings) const {
  XmlSetInt(settings, "AudioBufferSize", size);
  XmlSetInt(settings, "AudioBufferCount", count);
}

void CacheSettings::Load(const XmlDocNode& top) {
  const XmlDocNode element = top.Child(u"AudioCache");
  if (element.IsEmpty()) return;
  constexpr int32_t kLow = 512, kHigh = 16 << 20;
  readCacheSize = InRangeOr(XmlGetInt(element, "ReadCacheSize", kDefaultRead), kLow, kHigh, kDefaultRead);
  writeCacheSize = InRangeOr(XmlGetInt(element, "WriteCacheSize", kDefaultWrite), kLow, kHigh, kDefaultWrite);
}

void CacheSettings::Save(const XmlDocNode& top) const {
  const XmlDocNode element = top.AddChild(u"AudioCache");
  XmlSetInt(element, "ReadCacheSize", readCacheSize);
  XmlSetInt(element, "WriteCacheSize", writeCacheSize);
}

void MetronomeSettings::Load(const XmlDocNode& element) {
  // These are clamped, so 70 becomes 64; a missing key reads as 0, not as the struct's initial 32.
  volume = std::clamp(XmlGetInt(element, "Volume", 0), 0, 64);
  countInBars = std::clamp(XmlGetInt(element, "CountInBars", 0), 0, 8);
  metronomeEnabled = XmlGetInt(element, "MetronomeEnabled", 0);
  countInEnabled = XmlGetInt(element, "CountInEnabled", 0);
  metroType = XmlGetInt(element, "MetroType", 0);
}

void MetronomeSettings::Save(const XmlDocNode& element) const {
  XmlSetInt(element, "Volume", volume);
  XmlSetInt(element, "CountInBars", countInBars);
  XmlSetInt(element, "MetronomeEnabled", metronomeEnabled);
  XmlSetInt(element, "CountInEnabled", countInEnabled);
  XmlSetInt(element, "MetroType", metroType);
}

void StoredEffectSettings::Load(const XmlDocNode& element) {
  const int32_t id = XmlGetInt(element, "ID", 0);
  // Leaves before the keys are cleared, so a missing or zero ID keeps the stored effect, whereas
  // an unknown ID such as 13 empties the slot.
  if (id == 0) return;
  keys.clear();
  type = id >= 1 && id <= kHighestType ? id : 0;  // an unknown type creates no effect
  if (type == 0) return;
  for (const XmlAttr& attr : element.Data()->attributes)
    if (!XmlNamesEqual(attr.name, u"ID")) keys.push_back(attr);
}

void StoredEffectSettings::Save(const XmlDocNode& element) const {
  XmlSetInt(element, "ID", type);
  for (const XmlAttr& attr : keys) {
    // An attribute that had no value is written back without one, not with an empty value.
    if (attr.hasValue) {
      element.AddAttribute(attr.name, attr.value);
    } else {
      element.AddAttributeWithoutValue(attr.name);
    }
  }
}
