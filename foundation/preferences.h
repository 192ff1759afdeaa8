#pragma once
// PREFS.XML: the device-wide settings, read at start-up and written at shutdown.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/preference_sections.h"

// The application's keys of the "Settings" element, holding their start-up values: these stand when there is
// no PREFS.XML, while a key missing from a file reads as its own default (0 for most).
struct ApplicationSettings {
  int32_t latency = kBuiltInLatencyFrames;  // round-trip latency in frames at 44 100 Hz, 0..44100
  int32_t calibrated = 0;
  int32_t followCursor = 1;
  int32_t monitor = 0;
  int32_t cpuSleepTime = 5000;  // carried: read and written back
  int32_t displayMode = 0;      // 0 portrait, 1 landscape, 2 square
  int32_t resolution = 0;       // 0 the device's own, 1..4 the fixed sizes
  int32_t beatsBarMode = 0;
  int32_t showClipDescriptions = 0;
  int32_t renderClips = 1;
  int32_t muteDuringRecord = 0;
  int32_t syncThreads = 0;
  int32_t inputLevel = 0;  // dB, -24..12

  // Derived when the keys are read.
  int32_t latencyMilliseconds = kBuiltInLatencyFrames * 1000 / 44100;
  int32_t inputGain = 256;  // Q8
  bool layoutNeedsRebuild = false;
};

struct Preferences {
  BufferSettings buffers;
  ApplicationSettings app;
  std::string poolFolder;
  CacheSettings caches;
  MetronomeSettings metronome;
  std::array<StoredEffectSettings, 3> recordInserts;
};

enum PreferencesResult : int {
  kPreferencesMissing = 0,  // load: no file; save: the file could not be written
  kPreferencesDone = 1,
  kPreferencesEffectFailed = 6,
};

inline constexpr const char* kPreferencesFileName = "PREFS.XML";

// Reads every key but the buffer geometry into `prefs`; a missing file leaves it untouched.
int LoadPreferences(Preferences& prefs, const std::string& path);
int SavePreferences(const Preferences& prefs, const std::string& path);
// The buffer geometry alone, read before the audio engine exists; the built-in values without a file.
BufferSettings LoadBufferSettings(const std::string& path);

int32_t LatencyMilliseconds(int32_t frames);
int32_t InputGainFactor(int32_t decibels);
