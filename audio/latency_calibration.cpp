/*
 * Measures the delay by recording a click repeatedly into a scratch clip and finding where the
 * sound lands in each recording. The order within a run matters: recording begins, the click is
 * cued, the thread sleeps while it sounds, and the clip is scanned after Stop but before it is
 * deleted. The smallest positive delay is then given to the engine, and NoticeFor turns the result
 * into the dialog's words.
 */
#include "audio/latency_calibration.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "audio/audio_engine.h"
#include "foundation/op_result.h"
#include "platform/clock.h"
#include "platform/thread_priority.h"
#include "pool/clip_file.h"

namespace {
// Outside the pool's numbers 1..999, so the user's clips and the numbering are never touched.
constexpr int32_t kCalibrationClip = 1000;
}  // namespace

CalibrationResult CalibrateLatency(AudioEngine& engine, CalibrationProgress& progress,
                                   const CalibrationTiming& timing) {
  Document& doc = engine.Doc();
  doc.song.SetCountInBars(0);
  SleepMilliseconds(timing.settleMilliseconds);
  SetCurrentThreadPriority(0);
  SleepMilliseconds(timing.settleMilliseconds);

  CalibrationResult result;
  for (int32_t run = 1; run <= CalibrationResult::kRuns; ++run) {
    engine.WaitForAudioTick();
    // Nothing is skipped, whatever latency is set now: each run starts from a skip of 0.
    if (engine.BeginRecording(kCalibrationClip, 0, 0, 0) == kOpSuccess) {
      const int64_t cued = engine.CueCalibrationClick();
      SleepMilliseconds(timing.listenMilliseconds);
      engine.Stop();
      // Both positions count samples of the same recording: a click cued at 2000 that arrives at
      // 6410 measures 4410.
      const int32_t arrival = FirstLoudSample(doc.pool.Folder(), kCalibrationClip);
      // A run without a click (arrival 0) measures nothing.
      if (arrival > 0) result.measurements.push_back(arrival - cued);
    }
    // Reached even when recording could not begin, so progress hears of every run.
    SleepMilliseconds(timing.cleanupMilliseconds);
    engine.DeleteClip(kCalibrationClip);
    progress.RunDone(run);
    SleepMilliseconds(timing.cleanupMilliseconds);
  }
  SetCurrentThreadPriority(kThreadPriorityNormal);

  // 0 stands for none found yet. Measurements of -20, 900 and 700 give 700.
  int64_t smallest = 0;
  for (int64_t measurement : result.measurements)
    if (measurement > 0 && (smallest == 0 || measurement < smallest)) smallest = measurement;
  const auto frames = static_cast<int32_t>(std::min<int64_t>(smallest, INT32_MAX));
  const auto milliseconds = static_cast<int32_t>(int64_t{frames} * 1000 / SongPosition::kSampleRate);
  // With no positive measurement, or a delay under one millisecond, the result stays failed and
  // the engine keeps its latency.
  if (milliseconds == 0) return result;
  result.succeeded = true;
  result.latencyFrames = frames;
  result.milliseconds = milliseconds;
  engine.SetLatency(frames);
  return result;
}

CalibrationNotice NoticeFor(const CalibrationResult& result) {
  if (!result.succeeded)
    return {"Calibration Failed!",
            "Please ensure the master volume is turned up and no headphones are connected."};
  char text[256];
  snprintf(
      text, sizeof text,
      "The audio latency for this device has been calculated as #000080%dms#000000.\r\rYou can modify this "
      "setting at any time from the Audio Setup dialog.",
      result.milliseconds);
  return {"Calibration Complete", text};
}
