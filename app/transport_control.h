#pragma once
// The transport's commands: the eight buttons of the bar, the keys beside them, and the locate that the
// pages use to move the play position. The engine keeps the state; this turns a pressed button into the
// engine's operations and keeps the bar's buttons true to what the engine does.
//
// Threads: the main thread only. The render thread's block events reach the engine's ServiceTransport
// through the main loop, never this class.
#include <cstdint>

#include "app/transport_bar.h"
#include "audio/audio_engine.h"

class MainScreen;
class Vantrel;

class TransportControl {
 public:
  static constexpr uint16_t kBarId = 901;
  // Record with the track view's beats wider than this narrows them: the recorded waveform is built one
  // pixel column at a time.
  static constexpr int32_t kRecordingBeatWidth = 32;

  explicit TransportControl(MainScreen& screen);

  TransportBar& Bar() { return bar_; }
  // A button's command, after the bar has pressed it.
  void Command(uint16_t button);
  // Space plays or stops, R records, Home and End go to the start and the end; false for other keys.
  bool Key(uint32_t code);
  // Moves the play position; a playing song plays on from there, a recording is finished.
  void Locate(int32_t tick);
  void ReleaseAllButtons() { bar_.ReleaseAll(); }
  // Once a frame: the engine's state lights its button, a stopped engine leaves none pressed, however it
  // came to stop (the end of the song, a device sleep, a write error, low memory), and Pause stays down
  // only while the engine is paused.
  void Refresh(AudioEngine::State state);

 private:
  Vantrel& App();
  AudioEngine& Engine();
  void Play();
  void Stop();
  void GoToStart();
  void GoToEnd();
  void Wind(SongPosition::WindMode wind);
  void Pause();
  void Record();

  MainScreen& screen_;
  TransportBar bar_;
};
