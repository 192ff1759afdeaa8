#pragma once
// The tempo grid, the conversions between ticks, samples, milliseconds and pixels, the loop points and the
// transport clock. One instance serves the arrangement ("TrackInfo"), another the wave editor ("EditInfo").
//
// Threads: the render callback calls UpdateWhilePlaying and Tick while the user interface calls Start, Stop,
// Locate, the setters and reads the fields. Every field is a relaxed atomic, so each read and write is whole;
// keeping several fields consistent with each other is the transport's job.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/shared_word.h"
#include "foundation/xml_node.h"

class SongPosition {
 public:
  static constexpr int32_t kTicksPerBeat = 480;
  static constexpr int32_t kSampleRate = 44100;
  static constexpr int32_t kDefaultTempo = 120;  // a new project's, and time mode's fixed tempo
  static constexpr int32_t kMaximumBars = 9999;
  static constexpr int32_t kMinBeatSize = 8;
  static constexpr int32_t kMaxBeatSize = 32;
  static constexpr int32_t kWindStep = 100;  // ticks moved per output block while winding
  static constexpr int32_t kLoopLead = 15;   // ticks before the loop end at which the loop jumps

  enum WindMode : int32_t { kWindNone = 0, kWindRewind = 1, kWindFastForward = 2 };
  enum TickResult : int32_t {
    kTickNothing = 0,
    kTickViewScrolled = 1,
    kTickStoppedAtEnd = 2,
    kTickLoopEnd = 3
  };

  struct GridValue {
    std::string label;
    int32_t ticks;
  };
  struct GridList {
    std::vector<GridValue> values;
    int defaultIndex;
  };
  struct PositionReadout {
    std::string text;
    int32_t ticks;  // the display tick the text was made from
    int32_t bar;    // bar, beat and tick count from 0
    int32_t beat;
    int32_t tick;
  };

  // The output device's played-sample counter; it may wrap around.
  using DeviceCounter = std::function<uint32_t()>;

  SongPosition();
  SongPosition(const SongPosition&) = delete;
  SongPosition& operator=(const SongPosition&) = delete;

  // Set before the clock runs; without a counter the device reads as 0.
  void SetDeviceCounter(DeviceCounter counter) { deviceCounter_ = std::move(counter); }

  // Start-up and new project. Leaves the loop-enabled flag, the latency in ms and the view width.
  void Reset();

  // Conversions; fractions truncate toward zero, results beyond 32 bits saturate.
  int64_t TicksToSamples(int32_t ticks) const;
  int32_t SamplesToTicks(int64_t samples) const;  // rounds to the nearest tick
  double TicksToMs(int32_t ticks) const;
  int32_t MsToTicks(double ms) const;
  int32_t TicksToPixels(int32_t ticks) const;
  int32_t PixelsToTicks(int32_t pixels) const;

  // Values <= 0 keep the current tempo, beats per bar or beat size; the beat size is held to 8..32.
  void SetTempo(int32_t bpm);
  void SetBeatsPerBar(int32_t beats);
  void SetBeatSize(int32_t pixels);
  // Time mode fixes 120 bpm and 2 beats per bar, so a bar lasts one second.
  void SetTimeMode(bool on);
  void SetViewWidth(int32_t pixels);
  void SetViewStart(int32_t tick) { viewStart_ = tick; }
  void SetWind(WindMode wind) { wind_ = wind; }
  // Stored as given; the loop only plays when start < end - 15.
  void SetLoopPoints(int32_t start, int32_t end);
  void SetLoopEnabled(bool on) { loopEnabled_ = on; }
  void SetLatencyMs(int32_t ms);
  void SetFollowCursor(bool on) { followCursor_ = on; }
  void SetCountInBars(int32_t bars);

  // Two pixels per beat at a time; refused while recording. True when the beat size changed.
  bool ZoomIn(bool recording);
  bool ZoomOut(bool recording);

  GridList Grid() const;
  std::string TempoText() const;
  // The label of the ruler's beat line `beatIndex`: the bar in bars mode, the time in time mode.
  std::string RulerLabel(int32_t beatIndex) const;

  void Start(int32_t tick);
  void Stop();
  void Locate(int32_t tick, bool keepLoopFlag = false);
  void UpdateWhilePlaying();
  TickResult Tick();
  // The position the listener hears: the current tick less the output latency, kept across a loop jump.
  int32_t DisplayTick() const;
  PositionReadout PositionText() const;

  // "BeatSizePixels", "Tempo", "LoopStart", "LoopEnd", "LoopEnabled".
  void ReadSettings(const XmlDocNode& element);
  void WriteSettings(const XmlDocNode& element) const;

  uint32_t DeviceStart() const { return deviceStart_; }
  int64_t StartSamples() const { return startSamples_; }
  bool TimeMode() const { return timeMode_; }
  int32_t PlayStartTick() const { return playStartTick_; }
  int32_t CursorTick() const { return cursorTick_; }
  int32_t Tempo() const { return tempo_; }
  int32_t BeatsPerBar() const { return beatsPerBar_; }
  int32_t TicksPerBeat() const { return kTicksPerBeat; }
  int32_t SampleRate() const { return kSampleRate; }
  double MsPerTick() const { return msPerTick_; }
  double SamplesPerTick() const { return samplesPerTick_; }
  double SamplesPerBeat() const { return samplesPerBeat_; }
  bool Playing() const { return playing_; }
  bool FollowCursor() const { return followCursor_; }
  bool LoopJumped() const { return loopJumped_; }
  int32_t CountInTicks() const { return countInTicks_; }
  int64_t CountInSamples() const { return countInSamples_; }
  int32_t MaximumLength() const { return maximumLength_; }
  double MaximumLengthMs() const { return maximumLengthMs_; }
  bool LoopEnabled() const { return loopEnabled_; }
  int32_t LoopStart() const { return loopStart_; }
  int32_t LoopEnd() const { return loopEnd_; }
  int32_t LatencyMs() const { return latencyMs_; }
  int32_t LatencyTicks() const { return latencyTicks_; }
  WindMode Wind() const { return wind_; }
  int32_t BeatSize() const { return beatSize_; }
  int32_t ViewStart() const { return viewStart_; }
  int32_t CurrentTick() const { return currentTick_; }
  int32_t VisibleTicks() const { return visibleTicks_; }
  int32_t ViewWidth() const { return viewWidth_; }

 private:
  uint32_t ReadDeviceCounter() const { return deviceCounter_ ? deviceCounter_() : 0; }
  void RestartClock(int32_t tick);
  void ApplyBeatSize(int32_t pixels);
  bool LoopActive() const;

  DeviceCounter deviceCounter_;

  Shared<uint32_t> deviceStart_;
  Shared<int64_t> startSamples_;
  Shared<bool> timeMode_;
  Shared<int32_t> playStartTick_;
  Shared<int32_t> cursorTick_;
  Shared<int32_t> tempo_;
  Shared<int32_t> beatsPerBar_;
  Shared<double> msPerTick_;
  Shared<double> samplesPerTick_;
  Shared<double> samplesPerBeat_;
  Shared<bool> playing_;
  Shared<bool> followCursor_;
  Shared<bool> loopJumped_;
  Shared<int32_t> countInTicks_;
  Shared<int64_t> countInSamples_;
  Shared<int32_t> maximumLength_;
  Shared<double> maximumLengthMs_;
  Shared<bool> loopEnabled_;
  Shared<int32_t> loopStart_;
  Shared<int32_t> loopEnd_;
  Shared<int32_t> latencyMs_;
  Shared<int32_t> latencyTicks_;
  Shared<WindMode> wind_;
  Shared<int32_t> beatSize_;
  Shared<int32_t> viewStart_;
  Shared<int32_t> currentTick_;
  Shared<int32_t> visibleTicks_;
  Shared<int32_t> viewWidth_;
};
