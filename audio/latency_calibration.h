#pragma once
// Latency calibration: ten short loud clicks are played and recorded through the normal recording path
// (speaker to microphone, or a cable), and the smallest delay between a click leaving the program and
// arriving back becomes the latency that recordings are shifted by.
#include <cstdint>
#include <string>
#include <vector>

class AudioEngine;

struct CalibrationTiming {
  int32_t listenMilliseconds = 1000;  // how long each click is recorded
  int32_t settleMilliseconds = 100;   // the pauses around raising the thread's priority
  int32_t cleanupMilliseconds = 50;   // the pauses around deleting each run's clip
};

struct CalibrationResult {
  static constexpr int32_t kRuns = 10;
  // Each run's delay in samples (arrival less the samples recorded when the click was cued); runs whose
  // recording could not begin are missing.
  std::vector<int64_t> measurements;
  bool succeeded = false;
  int32_t latencyFrames = 0;  // the smallest positive measurement
  int32_t milliseconds = 0;
};

// What the dialog shows while the runs go on.
class CalibrationProgress {
 public:
  virtual ~CalibrationProgress() = default;
  virtual void RunDone(int32_t /*run*/) {}
};

// Runs the ten measurements on the running devices (the song must not be playing) and, when a click came
// back, sets the engine's latency. Runs without a click are left out; the latency is never 0 or negative.
CalibrationResult CalibrateLatency(AudioEngine& engine, CalibrationProgress& progress,
                                   const CalibrationTiming& timing = {});

// The notice after a calibration: its title and text.
struct CalibrationNotice {
  const char* title;
  std::string text;
};
CalibrationNotice NoticeFor(const CalibrationResult& result);
