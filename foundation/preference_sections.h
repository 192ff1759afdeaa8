#pragma once
// Settings kept in PREFS.XML on behalf of their owners, each with the pair of operations that read its keys
// from an element and store them into one. Values from the file are bounded before anything uses them.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/xml_node.h"

// Wave-device buffer geometry; keys of the "Settings" element.
struct BufferSettings {
  static constexpr int32_t kBuiltInSize = 2048;
  static constexpr int32_t kBuiltInCount = 32;
  int32_t size = kBuiltInSize;    // bytes per buffer: a multiple of 4 (one stereo frame) in 80..65536
  int32_t count = kBuiltInCount;  // buffers in the ring: 2..256

  int32_t FramesPerBuffer() const { return size / 4; }
  void Load(const XmlDocNode& settings);
  void Save(const XmlDocNode& settings) const;
};

// The latency until the preferences or a calibration set one: the whole output ring of the built-in
// geometry in frames, 16 384 (371 ms).
constexpr int32_t kBuiltInLatencyFrames = BufferSettings::kBuiltInCount * BufferSettings::kBuiltInSize / 4;

// Stream buffer sizes of playback clips and of the recording file: the "AudioCache" element.
struct CacheSettings {
  static constexpr int32_t kDefaultRead = 32768;
  static constexpr int32_t kDefaultWrite = 65536;
  int32_t readCacheSize = kDefaultRead;
  int32_t writeCacheSize = kDefaultWrite;

  // Reads the "AudioCache" child of `top`; without it both sizes stay as they are.
  void Load(const XmlDocNode& top);
  void Save(const XmlDocNode& top) const;
};

// The "Metronome" element.
struct MetronomeSettings {
  int32_t volume = 32;  // 0..64
  int32_t countInBars = 2;
  int32_t metronomeEnabled = 0;
  int32_t countInEnabled = 0;
  int32_t metroType = 0;

  void Load(const XmlDocNode& element);
  void Save(const XmlDocNode& element) const;
};

// One stored effect: its type number (0 = none) and its own keys, kept as read.
struct StoredEffectSettings {
  static constexpr int32_t kHighestType = 12;
  int32_t type = 0;
  std::vector<XmlAttr> keys;

  // Stores the effect an element names; an element without an effect leaves the slot as it is.
  void Load(const XmlDocNode& element);
  // Writes "ID" and then the effect's keys.
  void Save(const XmlDocNode& element) const;
};
