#pragma once
// The audio calibration and the audio setup dialogs: the latency measured with ten clicks, or set by hand
// with the master volume beside it.
#include <cstdint>

#include "audio/audio_engine.h"
#include "audio/latency_calibration.h"
#include "foundation/preferences.h"
#include "platform/display.h"
#include "platform/window_system.h"

enum CalibrationControl : uint16_t {
  kCalibrationCalibrate = 1,
  kCalibrationCancel = 2,
};
enum AudioSetupControl : uint16_t {
  kAudioSetupDone = 2,
  kAudioSetupLatency = 3,
  kAudioSetupVolume = 4,
  kAudioSetupCalibrate = 10,
};
inline constexpr int32_t kCalibrationWidth = 220;
inline constexpr int32_t kCalibrationHeight = 230;
inline constexpr int32_t kAudioSetupHeight = 220;
inline constexpr int32_t kMaxLatencyMs = 1000;

// The latency the settings keep, and the device marked as calibrated.
void RememberLatency(ApplicationSettings& settings, int32_t frames);

// "Calibrate" measures the latency on the running devices (the transport stopped): on success the engine
// and the settings take it, the notice says how long it is, and the result is kCalibrationCalibrate; a run
// that heard no click says so, marks the device uncalibrated and stays open. kCalibrationCancel, or 0 when
// the program is quitting or there is no display.
int32_t CalibrationDialog(Display* display, Window& window, AudioEngine& engine, ApplicationSettings& settings,
                          const CalibrationTiming& timing = {});

// The master volume (the engine's output volume), the latency knob in milliseconds and "Auto Calibrate".
// Returns kAudioSetupDone, or 0 when the program is quitting or there is no display.
int32_t AudioSetupDialog(Display* display, Window& window, AudioEngine& engine, ApplicationSettings& settings,
                         const CalibrationTiming& timing = {});
