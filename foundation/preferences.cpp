/*
 * Loads and saves the preferences file by handing each XML element to the settings group that owns
 * it. The application's own keys go through one table used in both directions, after which limits
 * are applied and derived values computed. Buffer geometry is read separately by
 * LoadBufferSettings but saved with the rest, so `prefs.buffers` must be filled from there before
 * SavePreferences, or the file gets whatever it holds.
 */
#include "foundation/preferences.h"

#include <algorithm>
#include <cmath>

#include "foundation/xml_keys.h"
#include "platform/files.h"

namespace {

// The application's keys of "Settings", in the order they are written (after the buffer geometry).
struct SettingsKey {
  const char* name;
  int32_t ApplicationSettings::*field;
  int32_t fallback;  // when the key is missing
};
// Loading and saving both walk this table, so one new row is enough to read and write a key; a key
// that needs limits also needs a clamp in LoadApplicationSettings.
constexpr SettingsKey kSettingsKeys[] = {
    {"Latency", &ApplicationSettings::latency, 0},
    {"Calibrated", &ApplicationSettings::calibrated, 0},
    {"FollowCursor", &ApplicationSettings::followCursor, 0},
    {"Monitor", &ApplicationSettings::monitor, 0},
    {"CPUSleepTime", &ApplicationSettings::cpuSleepTime, 5000},
    {"DisplayMode", &ApplicationSettings::displayMode, 0},
    {"Resolution", &ApplicationSettings::resolution, 0},
    {"BeatsBarMode", &ApplicationSettings::beatsBarMode, 0},
    {"ShowClipDesciptions", &ApplicationSettings::showClipDescriptions, 0},
    {"RenderClips", &ApplicationSettings::renderClips, 0},
    {"MuteDuringRecord", &ApplicationSettings::muteDuringRecord, 0},
    {"SyncThreads", &ApplicationSettings::syncThreads, 0},
    {"InputLevel", &ApplicationSettings::inputLevel, 0},
};

void LoadApplicationSettings(ApplicationSettings& app, const XmlDocNode& settings) {
  for (const SettingsKey& key : kSettingsKeys) app.*key.field = XmlGetInt(settings, key.name, key.fallback);
  app.latency = std::clamp(app.latency, 0, 44100);
  // Derived values follow the clamps, so they always match the limited settings.
  app.latencyMilliseconds = LatencyMilliseconds(app.latency);
  app.resolution = std::clamp(app.resolution, 0, 4);
  // The flag is only raised here, never cleared.
  if (app.displayMode == 1 || app.resolution != 0) app.layoutNeedsRebuild = true;
  app.inputLevel = std::clamp(app.inputLevel, -24, 12);
  app.inputGain = InputGainFactor(app.inputLevel);
}

void SaveApplicationSettings(const ApplicationSettings& app, const XmlDocNode& settings) {
  for (const SettingsKey& key : kSettingsKeys) XmlSetInt(settings, key.name, app.*key.field);
}

std::string EffectElementName(size_t slot) {
  // Slots count from 0 and element names from 1: slot 0 is "Effect1".
  return "Effect" + std::to_string(slot + 1);
}

}  // namespace

int32_t LatencyMilliseconds(int32_t frames) {
  // The 64-bit product avoids overflow above 2147483 frames; 16384 frames give 371 ms, rounded
  // down.
  return static_cast<int32_t>(int64_t{frames} * 1000 / 44100);
}

int32_t InputGainFactor(int32_t decibels) {
  // Q8 amplitude factor, where 20 dB is a factor of ten: 0 dB gives 256, -6 dB gives 128 and 12 dB
  // gives 1019, the fraction being cut off.
  return static_cast<int32_t>(256.0 * std::pow(10.0, decibels * 0.05));
}

int LoadPreferences(Preferences& prefs, const std::string& path) {
  // Tested before anything is assigned, so the values in `prefs` stand when the file cannot be
  // opened.
  if (!OpenFile(path, "rb")) return kPreferencesMissing;
  const XmlDocNode top = XmlOpenFile(path, u"xml");

  LoadApplicationSettings(prefs.app, top.Child(u"Settings"));
  prefs.poolFolder = XmlGetText(top.Child(u"AudioPool"), "Path");
  prefs.caches.Load(top);
  // MetronomeSettings::Load turns missing keys into 0, so it is called only when the element
  // exists; otherwise the initial values stay.
  if (const XmlDocNode metronome = top.Child(u"Metronome"); !metronome.IsEmpty())
    prefs.metronome.Load(metronome);
  if (const XmlDocNode inserts = top.Child(u"RecInsertEffects"); !inserts.IsEmpty()) {
    for (size_t slot = 0; slot < prefs.recordInserts.size(); ++slot) {
      const std::string name = EffectElementName(slot);
      // The name is plain ASCII, so widening it char by char gives valid UTF-16.
      const XmlDocNode element = inserts.Child(std::u16string(name.begin(), name.end()));
      if (!element.IsEmpty()) prefs.recordInserts[slot].Load(element);
    }
  }
  return kPreferencesDone;
}

int SavePreferences(const Preferences& prefs, const std::string& path) {
  const XmlDocNode top = XmlDocNode::CreateTop(u"xml", true);
  XmlSetText(top, "version", "1.0");

  const XmlDocNode settings = top.AddChild(u"Settings");
  prefs.buffers.Save(settings);
  SaveApplicationSettings(prefs.app, settings);
  XmlSetText(top.AddChild(u"AudioPool"), "Path", prefs.poolFolder);
  prefs.caches.Save(top);
  prefs.metronome.Save(top.AddChild(u"Metronome"));
  const XmlDocNode inserts = top.AddChild(u"RecInsertEffects");
  // Empty slots are written too, with ID 0, so each effect keeps its slot number.
  for (size_t slot = 0; slot < prefs.recordInserts.size(); ++slot) {
    const std::string name = EffectElementName(slot);
    prefs.recordInserts[slot].Save(inserts.AddChild(std::u16string(name.begin(), name.end())));
  }
  return XmlWriteFile(top, path, true) == kXmlOk ? kPreferencesDone : kPreferencesMissing;
}

BufferSettings LoadBufferSettings(const std::string& path) {
  BufferSettings buffers;
  const XmlDocNode settings = XmlOpenFile(path, u"xml").Child(u"Settings");
  if (!settings.IsEmpty()) buffers.Load(settings);
  return buffers;
}
