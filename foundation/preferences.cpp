#include "foundation/preferences.h"

#include <algorithm>
#include <cmath>

#include "foundation/xml_keys.h"
#include "platform/files.h"

namespace {

void LoadApplicationSettings(ApplicationSettings& app, const XmlDocNode& settings) {
  app.cpuSleepTime = XmlGetInt(settings, "CPUSleepTime", 5000);
  app.latency = std::clamp(XmlGetInt(settings, "Latency", 0), 0, 44100);
  app.latencyMilliseconds = LatencyMilliseconds(app.latency);
  app.calibrated = XmlGetInt(settings, "Calibrated", 0);
  app.followCursor = XmlGetInt(settings, "FollowCursor", 0);
  app.monitor = XmlGetInt(settings, "Monitor", 0);
  app.displayMode = XmlGetInt(settings, "DisplayMode", 0);
  if (app.displayMode == 1) app.layoutNeedsRebuild = true;
  app.resolution = std::clamp(XmlGetInt(settings, "Resolution", 0), 0, 4);
  if (app.resolution != 0) app.layoutNeedsRebuild = true;
  app.beatsBarMode = XmlGetInt(settings, "BeatsBarMode", 0);
  app.showClipDescriptions = XmlGetInt(settings, "ShowClipDesciptions", 0);
  app.renderClips = XmlGetInt(settings, "RenderClips", 0);
  app.muteDuringRecord = XmlGetInt(settings, "MuteDuringRecord", 0);
  app.syncThreads = XmlGetInt(settings, "SyncThreads", 0);
  app.inputLevel = std::clamp(XmlGetInt(settings, "InputLevel", 0), -24, 12);
  app.inputGain = InputGainFactor(app.inputLevel);
}

void SaveApplicationSettings(const ApplicationSettings& app, const XmlDocNode& settings) {
  XmlSetInt(settings, "Latency", app.latency);
  XmlSetInt(settings, "Calibrated", app.calibrated);
  XmlSetInt(settings, "FollowCursor", app.followCursor);
  XmlSetInt(settings, "Monitor", app.monitor);
  XmlSetInt(settings, "CPUSleepTime", app.cpuSleepTime);
  XmlSetInt(settings, "DisplayMode", app.displayMode);
  XmlSetInt(settings, "Resolution", app.resolution);
  XmlSetInt(settings, "BeatsBarMode", app.beatsBarMode);
  XmlSetInt(settings, "ShowClipDesciptions", app.showClipDescriptions);
  XmlSetInt(settings, "RenderClips", app.renderClips);
  XmlSetInt(settings, "MuteDuringRecord", app.muteDuringRecord);
  XmlSetInt(settings, "SyncThreads", app.syncThreads);
  XmlSetInt(settings, "InputLevel", app.inputLevel);
}

std::string EffectElementName(size_t slot) {
  return "Effect" + std::to_string(slot + 1);
}

}  // namespace

int32_t LatencyMilliseconds(int32_t frames) {
  return static_cast<int32_t>(int64_t{frames} * 1000 / 44100);
}

int32_t InputGainFactor(int32_t decibels) {
  return static_cast<int32_t>(256.0 * std::pow(10.0, decibels * 0.05));
}

int LoadPreferences(Preferences& prefs, const std::string& path) {
  if (!OpenFile(path, "rb")) return kPreferencesMissing;
  const XmlDocNode top = XmlOpenFile(path, u"xml");

  LoadApplicationSettings(prefs.app, top.Child(u"Settings"));
  prefs.poolFolder = XmlGetText(top.Child(u"AudioPool"), "Path");
  prefs.caches.Load(top);
  if (const XmlDocNode metronome = top.Child(u"Metronome"); !metronome.IsEmpty())
    prefs.metronome.Load(metronome);
  if (const XmlDocNode inserts = top.Child(u"RecInsertEffects"); !inserts.IsEmpty()) {
    for (size_t slot = 0; slot < prefs.recordInserts.size(); ++slot) {
      const std::string name = EffectElementName(slot);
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
