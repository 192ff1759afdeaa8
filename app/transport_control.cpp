/*
 * Carries out the transport commands on the audio engine and keeps the button bar in step with it.
 * Keys press the bar's buttons instead of calling the engine, so they change the button flags as a
 * tap does. Refresh works the other way, from the engine's state to the lit and released buttons.
 * Stopping, going to an end and recording also adjust the views.
 */
#include "app/transport_control.h"

#include <algorithm>

#include "app/wave_editor_page.h"
#include "app/main_screen.h"
#include "app/track_view_page.h"
#include "app/vantrel.h"
#include "foundation/op_result.h"

namespace {
constexpr const char* kRecordTitle = "Record";

// The button that stands for each engine state, in state order.
constexpr uint16_t kButtonOfState[] = {0,
                                       TransportBar::kPlay,
                                       TransportBar::kRecord,
                                       TransportBar::kPause,
                                       TransportBar::kFastForward,
                                       TransportBar::kRewind};
}  // namespace

TransportControl::TransportControl(MainScreen& screen) : screen_(screen) {}

Vantrel& TransportControl::App() {
  return screen_.App();
}

AudioEngine& TransportControl::Engine() {
  return screen_.App().Engine();
}

void TransportControl::Command(uint16_t button) {
  switch (button) {
    case TransportBar::kPlay:
      return Play();
    case TransportBar::kStop:
      return Stop();
    case TransportBar::kGoToStart:
      return GoToStart();
    case TransportBar::kGoToEnd:
      return GoToEnd();
    case TransportBar::kRewind:
      return Wind(SongPosition::kWindRewind);
    case TransportBar::kFastForward:
      return Wind(SongPosition::kWindFastForward);
    case TransportBar::kPause:
      return Pause();
    case TransportBar::kRecord:
      return Record();
    default:
      return;
  }
}

bool TransportControl::Key(uint32_t code) {
  const AudioEngine::State state = Engine().GetState();
  // Winding does not count as running, so the space bar then presses Play rather than Stop.
  const bool running =
      state == AudioEngine::kPlaying || state == AudioEngine::kRecording || state == AudioEngine::kPaused;
  switch (code) {
    case kKeySpace:
      bar_.Press(running ? TransportBar::kStop : TransportBar::kPlay);
      return true;
    case 'R':
      bar_.Press(TransportBar::kRecord);
      return true;
    case kKeyHome:
      bar_.Press(TransportBar::kGoToStart);
      return true;
    case kKeyEnd:
      bar_.Press(TransportBar::kGoToEnd);
      return true;
    default:
      return false;
  }
}

void TransportControl::Refresh(AudioEngine::State state) {
  const auto index = static_cast<size_t>(state);
  // A state beyond the table lights no button.
  bar_.Light(index < std::size(kButtonOfState) ? kButtonOfState[index] : 0);
  if (state == AudioEngine::kStopped) bar_.ReleaseAll();
  // Winding or playing on from a pause leaves the latched Pause button behind otherwise.
  if (state != AudioEngine::kPaused) bar_.Release(TransportBar::kPause);
}

void TransportControl::Play() {
  bar_.Release(TransportBar::kPause);
  AudioEngine& engine = Engine();
  SongPosition& song = App().Song();
  // A paused engine gets Pause again to leave the pause, and whatever still runs is stopped, so
  // that Play below can start from the current tick.
  if (engine.GetState() != AudioEngine::kPlaying) {
    // Whatever ran before (a pause, a recording, winding) ends where the song has got to.
    if (engine.GetState() == AudioEngine::kPaused) engine.Pause();
    if (song.Playing()) engine.Stop();
  }
  // Already playing, so a second press of Play does not restart it.
  if (song.Playing()) return;
  engine.Play(song.CurrentTick());
}

void TransportControl::Stop() {
  Engine().Stop();
  bar_.ReleaseAll();
  // A recording may have lengthened the song.
  static_cast<TrackViewPage&>(screen_.PageAt(MainScreen::kTrackPage)).RefreshScrollRange();
}

void TransportControl::Locate(int32_t tick) {
  Engine().Locate(tick);
}

void TransportControl::GoToStart() {
  Locate(0);
  App().Song().SetViewStart(0);
  bar_.ReleaseAll();
}

void TransportControl::GoToEnd() {
  SongPosition& song = App().Song();
  const int32_t end = App().Doc().arrangement.ProjectLength();
  Locate(end);
  // Puts the end a quarter of the way into the view: with the end at 9600 and 1920 visible ticks,
  // the view starts at 9120. A short song starts at 0.
  song.SetViewStart(std::max(end - song.VisibleTicks() / 4, 0));
  bar_.ReleaseAll();
}

void TransportControl::Wind(SongPosition::WindMode wind) {
  Engine().Wind(wind);
}

void TransportControl::Pause() {
  // Refused outside playing, recording and paused: the button springs back.
  if (!Engine().Pause()) bar_.Release(TransportBar::kPause);
}

void TransportControl::Record() {
  Vantrel& app = App();
  SongPosition& song = app.Song();
  // Beats wider than the recording width are narrowed to it and narrower ones are kept. The
  // editor's position then takes the same size, so both views share one scale.
  if (song.BeatSize() > kRecordingBeatWidth) song.SetBeatSize(kRecordingBeatWidth);
  app.EditorPosition().SetBeatSize(song.BeatSize());
  bar_.Release(TransportBar::kPause);
  const MetronomeSettings& metronome = app.Doc().metronome;
  // A switched-off count-in is passed as zero bars, whatever number is stored.
  const int32_t countInBars = metronome.countInEnabled != 0 ? metronome.countInBars : 0;
  const int32_t track = static_cast<TrackViewPage&>(screen_.PageAt(MainScreen::kTrackPage)).RecordTrack();
  const int result = Engine().StartRecording(track, countInBars);
  if (result != kOpSuccess) {
    // The press has already set the button down, so a failed start has to release it before the
    // message is shown.
    bar_.Release(TransportBar::kRecord);
    app.Prompts().Notify(kRecordTitle, OpResultMessage(result));
    return;
  }
  // The editor gets the clip only when the pool reports one being recorded.
  if (const RecordingClip* recording = app.Pool().Recording())
    static_cast<WaveEditorPage&>(screen_.PageAt(MainScreen::kEditorPage)).LoadClip(recording->clip);
}
