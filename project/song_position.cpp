/*
 * Keeps the song's playback position and converts between ticks, samples, milliseconds and pixels.
 * The conversions rest on factors cached by SetTempo and ApplyBeatSize, so tempo and beat size
 * must change through those. Start ties a cursor tick to the device counter, UpdateWhilePlaying
 * derives the current tick from the two, and Tick then acts on it: end of song, loop end, winding
 * or scrolling, with one result per call. Tick reports a loop end without moving the position; a
 * jump goes through Locate, which ties the clock anew. Stop and DisplayTick subtract the output
 * latency to give what is heard.
 */
#include "project/song_position.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "foundation/xml_keys.h"

namespace {

constexpr int32_t kDefaultBeatsPerBar = 4;
constexpr int32_t kDefaultBeatSize = 16;
constexpr int32_t kZoomStep = 2;

// Truncates toward zero; values beyond 32 bits saturate instead of overflowing.
int32_t TruncateToInt32(double value) {
  // Tested before the cast, because converting a double outside the range of int32_t is undefined.
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

SongPosition::SongPosition() {
  Reset();
}

// The loop switch, the latency and the view width are kept. The maximum length has to be set
// before SetTempo, which derives its milliseconds from it.
void SongPosition::Reset() {
  timeMode_ = false;
  cursorTick_ = 0;
  beatsPerBar_ = kDefaultBeatsPerBar;
  playing_ = false;
  followCursor_ = true;
  countInTicks_ = 0;
  countInSamples_ = 0;
  maximumLength_ = kTicksPerBeat * kDefaultBeatsPerBar * kMaximumBars;
  loopStart_ = 0;
  loopEnd_ = 0;
  wind_ = kWindNone;
  viewStart_ = 0;
  currentTick_ = 0;
  SetTempo(kDefaultTempo);
  ApplyBeatSize(kDefaultBeatSize);
}

int64_t SongPosition::TicksToSamples(int32_t ticks) const {
  return static_cast<int64_t>(ticks * samplesPerTick_);
}

// Adding a half rounds to the nearest tick for positive counts, which makes up for the fraction of
// a sample TicksToSamples cuts off.
int32_t SongPosition::SamplesToTicks(int64_t samples) const {
  return TruncateToInt32(static_cast<double>(samples) / samplesPerTick_ + 0.5);
}

double SongPosition::TicksToMs(int32_t ticks) const {
  return ticks * msPerTick_;
}

int32_t SongPosition::MsToTicks(double ms) const {
  // ms / msPerTick, written so that whole milliseconds on a whole tick convert exactly: the rounded
  // ms per tick would make 500 ms at 120 bpm come out as 479 ticks.
  return TruncateToInt32(ms * tempo_ * kTicksPerBeat / 60000.0);
}

int32_t SongPosition::TicksToPixels(int32_t ticks) const {
  // Multiplied in 64 bits, since a late tick times the beat size can exceed 32. The division drops
  // any fraction of a pixel.
  return ClampToInt32(int64_t{ticks} * beatSize_ / kTicksPerBeat);
}

int32_t SongPosition::PixelsToTicks(int32_t pixels) const {
  return ClampToInt32(int64_t{pixels} * kTicksPerBeat / beatSize_);
}

// A tempo of 0 or less is ignored, which also covers a missing attribute in ReadSettings. tempo_
// must be stored before the last line, as MsToTicks uses it to convert the latency again.
void SongPosition::SetTempo(int32_t bpm) {
  if (bpm <= 0) return;
  const double msPerTick = 60000.0 / bpm / kTicksPerBeat;
  tempo_ = bpm;
  msPerTick_ = msPerTick;
  samplesPerTick_ = kSampleRate * msPerTick * 0.001;
  samplesPerBeat_ = kSampleRate * 60.0 / bpm;
  maximumLengthMs_ = maximumLength_ * msPerTick;
  latencyTicks_ = MsToTicks(latencyMs_);
}

void SongPosition::SetBeatsPerBar(int32_t beats) {
  if (beats > 0) beatsPerBar_ = beats;
}

void SongPosition::SetBeatSize(int32_t pixels) {
  if (pixels > 0) ApplyBeatSize(std::clamp(pixels, kMinBeatSize, kMaxBeatSize));
}

// The visible ticks depend on both beat size and view width, so SetViewWidth recomputes them too.
void SongPosition::ApplyBeatSize(int32_t pixels) {
  beatSize_ = pixels;
  visibleTicks_ = PixelsToTicks(viewWidth_);
}

// Time mode needs a fixed tempo: beats of half a second, two to a bar, make each bar one second.
// Turning it off does not bring back the former tempo or beats per bar.
void SongPosition::SetTimeMode(bool on) {
  timeMode_ = on;
  if (!on) return;
  SetTempo(kDefaultTempo);
  beatsPerBar_ = 2;
}

void SongPosition::SetViewWidth(int32_t pixels) {
  viewWidth_ = pixels;
  visibleTicks_ = PixelsToTicks(pixels);
}

void SongPosition::SetLoopPoints(int32_t start, int32_t end) {
  loopStart_ = start;
  loopEnd_ = end;
}

void SongPosition::SetLatencyMs(int32_t ms) {
  latencyMs_ = ms;
  latencyTicks_ = MsToTicks(ms);
}

// Uses the tempo and beats per bar of the moment: 2 bars of 4 beats give 8 beats. Stop clears the
// count-in, so it lasts for one playback.
void SongPosition::SetCountInBars(int32_t bars) {
  const int32_t ticks = ClampToInt32(int64_t{kTicksPerBeat} * beatsPerBar_ * bars);
  countInTicks_ = ticks;
  countInSamples_ = TicksToSamples(ticks);
}

bool SongPosition::ZoomIn(bool recording) {
  if (recording || beatSize_ >= kMaxBeatSize) return false;
  ApplyBeatSize(beatSize_ + kZoomStep);
  return true;
}

bool SongPosition::ZoomOut(bool recording) {
  if (recording || beatSize_ <= kMinBeatSize) return false;
  ApplyBeatSize(beatSize_ - kZoomStep);
  return true;
}

// Fractions are of a second in time mode and of a beat otherwise, so "1/4" is half a beat in the
// first list and a quarter beat in the second.
SongPosition::GridList SongPosition::Grid() const {
  if (timeMode_) {
    // A beat is half a second at the fixed tempo.
    return {{{"1 Sec", 2 * kTicksPerBeat},
             {"1/2", kTicksPerBeat},
             {"1/4", kTicksPerBeat / 2},
             {"1/8", kTicksPerBeat / 4},
             {"1/16", kTicksPerBeat / 8},
             {"1/32", kTicksPerBeat / 16}},
            0};
  }
  return {{{"BAR", ClampToInt32(int64_t{beatsPerBar_} * kTicksPerBeat)},
           {"1", kTicksPerBeat},
           {"1/2", kTicksPerBeat / 2},
           {"1/3", kTicksPerBeat / 3},
           {"1/4", kTicksPerBeat / 4},
           {"1/6", kTicksPerBeat / 6},
           {"1/8", kTicksPerBeat / 8},
           {"1/16", kTicksPerBeat / 16},
           {"1/32", kTicksPerBeat / 32},
           {"1/64", kTicksPerBeat / 64}},
          1};
}

std::string SongPosition::TempoText() const {
  return std::to_string(tempo_) + "bpm";
}

// Bars count from 0: beat 8 at 4 beats per bar gives "2". In time mode beat 151 is 75.5 seconds
// and gives "1:15"; beat 7301 gives "1:00:50".
std::string SongPosition::RulerLabel(int32_t beatIndex) const {
  if (!timeMode_) return std::to_string(beatIndex / beatsPerBar_);
  const auto seconds =
      static_cast<long long>(static_cast<double>(int64_t{kTicksPerBeat} * beatIndex) * msPerTick_ * 0.001);
  if (seconds < 60) return std::to_string(seconds);
  char text[48];
  if (seconds < 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  }
  return text;
}

// The cursor is set back by the count-in while the play start stays at `tick`. The current tick
// therefore runs up to `tick` during the count-in, and DisplayTick holds at `tick` meanwhile.
void SongPosition::Start(int32_t tick) {
  if (playing_) Stop();
  cursorTick_ = ClampToInt32(int64_t{tick} - countInTicks_);
  loopJumped_ = false;
  RestartClock(tick);
  playing_ = true;
}

void SongPosition::Stop() {
  if (playing_) {
    // What was heard, not what was rendered, but never before where playback began.
    const int32_t playStart = playStartTick_;
    // With the current tick at 1000 and a latency of 50 this gives 950, or 980 if playback began
    // at 980.
    const int32_t heard = std::max(ClampToInt32(int64_t{currentTick_} - latencyTicks_), playStart);
    currentTick_ = heard;
    cursorTick_ = heard;
  }
  loopJumped_ = false;
  countInTicks_ = 0;
  countInSamples_ = 0;
  playStartTick_ = 0;
  playing_ = false;
}

// While playing, the clock must restart with the move, or the time already elapsed would be added
// to the new cursor. `keepLoopFlag` leaves loopJumped_ set for DisplayTick.
void SongPosition::Locate(int32_t tick, bool keepLoopFlag) {
  cursorTick_ = tick;
  currentTick_ = tick;
  if (!playing_) return;
  if (!keepLoopFlag) loopJumped_ = false;
  RestartClock(tick);
}

void SongPosition::RestartClock(int32_t tick) {
  playStartTick_ = tick;
  startSamples_ = TicksToSamples(tick);
  deviceStart_ = ReadDeviceCounter();
}

void SongPosition::UpdateWhilePlaying() {
  if (!playing_) return;
  const uint32_t elapsed = ReadDeviceCounter() - deviceStart_;  // unsigned: survives the counter wrapping
  const int32_t cursor = cursorTick_;
  // Computed afresh from the cursor each time, so rounding does not build up.
  currentTick_ = std::max(cursor, ClampToInt32(int64_t{cursor} + SamplesToTicks(elapsed)));
}

bool SongPosition::LoopActive() const {
  // A loop shorter than the lead would jump on every block and freeze playback.
  return loopEnabled_ && int64_t{loopStart_} < int64_t{loopEnd_} - kLoopLead;
}

SongPosition::TickResult SongPosition::Tick() {
  const WindMode wind = wind_;
  if (!playing_ && wind == kWindNone) return kTickNothing;

  const int32_t maximum = maximumLength_;
  if (currentTick_ >= maximum) {
    // Stop sets both positions to the heard tick, so the maximum has to be assigned after it.
    if (playing_) Stop();
    cursorTick_ = maximum;
    currentTick_ = maximum;
    return kTickStoppedAtEnd;
  }
  // Reported kLoopLead ticks before the loop's end. Winding passes through loops.
  if (wind == kWindNone && LoopActive() && int64_t{currentTick_} >= int64_t{loopEnd_} - kLoopLead) {
    loopJumped_ = true;
    return kTickLoopEnd;
  }
  if (wind == kWindRewind) {
    // Less than a full step remains, so rewinding lands on 0 and ends instead of going negative.
    if (currentTick_ <= kWindStep) {
      Locate(0);
      wind_ = kWindNone;
      return kTickStoppedAtEnd;
    }
    Locate(currentTick_ - kWindStep);
  } else if (wind == kWindFastForward) {
    Locate(currentTick_ + kWindStep);
  }

  if (!followCursor_) return kTickNothing;
  const int64_t current = currentTick_;
  const int64_t viewStart = viewStart_;
  const int64_t visible = visibleTicks_;
  // Waits for the latency, so the view turns when the edge is heard. With the view at 0, 1000
  // ticks visible and a latency of 50, tick 1051 moves it to 1000. Each call moves one page at
  // most.
  if (current > viewStart + visible + latencyTicks_) {
    viewStart_ = ClampToInt32(viewStart + visible);
    return kTickViewScrolled;
  }
  if (current < viewStart) {
    viewStart_ = viewStart <= visible ? 0 : ClampToInt32(viewStart - visible);
    return kTickViewScrolled;
  }
  return kTickNothing;
}

int32_t SongPosition::DisplayTick() const {
  const int64_t heard = int64_t{currentTick_} - (playing_ ? int32_t{latencyTicks_} : 0);
  const int32_t playStart = playStartTick_;
  // Example: after a jump from loop end 2000 to 1000, a current tick of 1010 with a latency of 50
  // is heard as 960, before the play start, and is shown as 1960. Without a jump, the play start
  // is shown.
  if (heard >= playStart) return ClampToInt32(heard);
  // Just after a loop jump the output still plays the end of the loop.
  if (loopJumped_) return ClampToInt32(heard + loopEnd_ - playStart);
  return playStart;
}

SongPosition::PositionReadout SongPosition::PositionText() const {
  const int32_t ticks = DisplayTick();
  const int32_t beats = ticks / kTicksPerBeat;
  const int32_t beatsPerBar = beatsPerBar_;
  // Bar and beat count from 0: beat 9 at 4 beats per bar is bar 2, beat 1.
  PositionReadout readout{"", ticks, beats / beatsPerBar, beats % beatsPerBar, ticks % kTicksPerBeat};
  char text[64];
  if (timeMode_) {
    const auto ms = static_cast<long long>(TicksToMs(ticks));
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%03lld", ms / 3600000, ms / 60000 % 60,
                  ms / 1000 % 60, ms % 1000);
  } else {
    std::snprintf(text, sizeof text, "%d:%d:%03d", readout.bar, readout.beat, readout.tick);
  }
  readout.text = text;
  return readout;
}

// A missing beat size or tempo reads as 0, which the setters ignore, so the old value stays;
// missing loop values become 0 and off. The loop points are not checked here, as LoopActive
// rejects a loop that is reversed or too short.
void SongPosition::ReadSettings(const XmlDocNode& element) {
  SetBeatSize(XmlGetInt(element, "BeatSizePixels", 0));
  SetTempo(XmlGetInt(element, "Tempo", 0));
  loopStart_ = XmlGetInt(element, "LoopStart", 0);
  loopEnd_ = XmlGetInt(element, "LoopEnd", 0);
  loopEnabled_ = XmlGetInt(element, "LoopEnabled", 0) != 0;
}

// Time mode and cursor following are not among these; the project writer stores them under
// "Settings".
void SongPosition::WriteSettings(const XmlDocNode& element) const {
  XmlSetInt(element, "BeatSizePixels", beatSize_);
  XmlSetInt(element, "Tempo", tempo_);
  XmlSetInt(element, "LoopStart", loopStart_);
  XmlSetInt(element, "LoopEnd", loopEnd_);
  XmlSetInt(element, "LoopEnabled", loopEnabled_ ? 1 : 0);
}
