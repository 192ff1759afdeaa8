#pragma once
// What a device that was never calibrated is offered once the screen shows: 100 ms after the first build
// (timer 101), the audio calibration; when it completes, a speed test of the pool's storage and a note on
// synchronised audio threads. A cancelled calibration leaves the device uncalibrated, so the offer comes
// again at the next start.
#include <cstdint>

inline constexpr uint32_t kFirstRunTimer = 101;
inline constexpr uint32_t kFirstRunDelayMs = 100;

inline constexpr const char* kSpeedTestQuestionTitle = "Speed Test";
inline constexpr const char* kSpeedTestQuestion =
    "It is also advisable to run a speed test to determine if your storage medium is fast enough for "
    "real-time "
    "recording. (The use of high speed x144 SD cards is highly recomended.)\r\rDo you want to run the speed "
    "test now?";
inline constexpr const char* kImportantNoteTitle = "Important Note";
inline constexpr const char* kImportantNote =
    "If you are suffering from large variations in latency or timing problems during the recording process "
    "you may want to enable 'Synchronize Audio Threads'.\r\rThis option may help the situation, but may "
    "cause "
    "breakup of sound on some devices.";

// The low-memory notice: the transport stops first.
inline constexpr const char* kLowMemoryTitle = "WM_HIBERNATE";
inline constexpr const char* kLowMemoryText = "Playback Aborted";
