#pragma once
// What the main screen shows of the engine, read once per tick: the audio threads write these words, and the
// pages draw from this copy rather than reading them on their own.
#include <cstdint>

#include "audio/audio_engine.h"
#include "audio/meter_ring.h"

struct EngineSnapshot {
  AudioEngine::State state = AudioEngine::kStopped;
  int32_t displayTick = 0;
  MeterRing::Frame meters{};  // tracks 0..11 and the master, as heard
  int32_t masterPeakLeft = 0;
  int32_t masterPeakRight = 0;
  int32_t inputPeak = 0;
};

EngineSnapshot TakeSnapshot(AudioEngine& engine);
