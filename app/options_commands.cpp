/*
 * Carries out menu items that edit markers, set loop points and switch options, each command
 * taking an item id and working on the document, preferences and engine it gets from the
 * application object. The state behind a switch lives in the settings, the metronome, the song
 * position or the screen layout. SetupCommand changes that state, and TickedSetupMenu reads it
 * afresh on each call, so no separate record of the ticks is kept. An id that a command does not
 * know changes nothing.
 */
#include "app/options_commands.h"

#include "app/main_screen.h"
#include "app/menus.h"
#include "app/vantrel.h"
#include "dialogs/calibration_dialog.h"
#include "dialogs/markers_dialog.h"
#include "dialogs/metronome_setup_dialog.h"
#include "ui/menu_string.h"

namespace {

// Any nonzero value counts as on, so 5 becomes 0 and 0 becomes 1. Returning the new state lets a
// caller store the flag and pass it on in one expression.
bool Flip(int32_t& flag) {
  flag = flag ? 0 : 1;
  return flag != 0;
}

constexpr const char* kTimeModeWarning =
    "Changing to 'Time Mode' (hours/mins/secs) imposes a fixed tempo of 120bpm which will change the timing "
    "of your current project.\r\rDo you want to continue?";
constexpr const char* kSyncThreadsQuestion =
    "This option reduces variations in latency by synchronizing record and playback threads. This may however "
    "cause break-up of sound on some slower devices.\r\rDo you want to enable this option?";
constexpr const char* kRestartQuestion =
    "After changing this setting it is recomended that you save your work and restart the program. You should "
    "also run the audio-calibration after restarting the program for best results.\r\rExit Now?";

}  // namespace

// VANTREL_VERSION has to be a string literal, because it is joined to the literals beside it at
// compile time.
std::string AboutText() {
  return "#000080Vantrel " VANTREL_VERSION
         "#000000\r\rA multitrack audio recorder and editor: twelve tracks, insert and aux effects, automation, "
         "clip editing and export.\r\rBuilt on SDL2 (zlib licence), SoundTouch (LGPL 2.1), LAME (LGPL 2), "
         "sd-bus of systemd (LGPL 2.1) and stb (public domain). Its fonts are drawn from DejaVu Sans (free "
         "licence, in assets/fonts).";
}

void MarkersCommand(Vantrel& app, int32_t item) {
  Document& doc = app.Doc();
  MarkerTable& markers = doc.markers;
  // Toggle, insert and delete share this one snapped tick, so a marker is looked for at the same
  // grid position at which it would be inserted.
  const int32_t tick = doc.arrangement.Snap(doc.song.DisplayTick());
  switch (item) {
    case kToggleMarkerItem:
      markers.Toggle(tick);
      break;
    case kInsertMarkerItem:
      markers.Insert(tick);
      break;
    case kDeleteMarkerItem:
      // Find gives a negative index when there is no marker at the tick, and the command then does
      // nothing.
      if (const int32_t index = markers.Find(tick); index >= 0) markers.Delete(index);
      break;
    case kDeleteAllMarkersItem:
      if (app.Prompts().Ask("Delete All Markers", "Are you sure you want to delete ALL markers?")) markers.DeleteAll();
      break;
    case kEditMarkersItem:
      // Only a recording is ended here, and before the dialog is handed the engine; plain playback
      // is not stopped at this point.
      if (app.Engine().Recording()) app.StopTransport();
      if (Window* window = app.GetWindow()) MarkersDialog(app.GetDisplay(), *window, app.Engine());
      break;
    default:
      break;
  }
}

void LoopPointsCommand(Vantrel& app, int32_t item) {
  Document& doc = app.Doc();
  // This tick is used as it is, not snapped to the grid as the markers' tick is. It is read once
  // before the loop, so both positions receive the same value.
  const int32_t tick = doc.song.CurrentTick();
  for (SongPosition* song : {&doc.song, &doc.editorPosition}) {
    // Setting one end passes the position's own other end back in, so the two positions may keep
    // different values there.
    if (item == kSetLoopStartItem) song->SetLoopPoints(tick, song->LoopEnd());
    if (item == kSetLoopEndItem) song->SetLoopPoints(song->LoopStart(), tick);
    if (item == kClearLoopPointsItem) song->SetLoopPoints(-2, -2);
  }
}

std::string TickedSetupMenu(Vantrel& app) {
  const Document& doc = app.Doc();
  const ApplicationSettings& settings = app.Prefs().app;
  // The argument is true for a square display only (mode 2). Screen() can be null, and then the
  // menu is built as for a display that is not square.
  std::string menu = SetupMenu(app.Screen() && app.Screen()->Layout().displayMode == 2);
  // Each pair is a menu item and whether it gets a tick. Bars and beats is the inverse of time
  // mode, and landscape is ticked in mode 1 only, so a square display leaves it without a tick.
  const std::pair<int32_t, bool> switches[] = {
      {kMetronomeItem, doc.metronome.metronomeEnabled != 0},
      {kCountInItem, doc.metronome.countInEnabled != 0},
      {kFollowCursorItem, doc.song.FollowCursor()},
      {kRecordMonitorItem, settings.monitor != 0},
      {kBarsBeatsItem, !doc.song.TimeMode()},
      {kShowClipLabelsItem, settings.showClipDescriptions != 0},
      {kRenderClipPreviewsItem, settings.renderClips != 0},
      {kLoopModeItem, doc.song.LoopEnabled()},
      {kMuteDuringRecordItem, settings.muteDuringRecord != 0},
      {kSyncThreadsItem, settings.syncThreads != 0},
      {kLandscapeModeItem, app.Screen() && app.Screen()->Layout().displayMode == 1},
  };
  // Only the switches that are on are touched; the others stay as SetupMenu wrote them.
  for (const auto& [id, on] : switches)
    if (on) CheckMenuItem(id, menu);
  return menu;
}

void SetupCommand(Vantrel& app, int32_t item) {
  Document& doc = app.Doc();
  ApplicationSettings& settings = app.Prefs().app;
  AudioEngine& engine = app.Engine();
  Window* window = app.GetWindow();
  switch (item) {
    case kMetronomeItem:
      // The flag changes in the document first, because Apply is given the whole metronome record
      // and must find the new value in it.
      Flip(doc.metronome.metronomeEnabled);
      engine.Click().Apply(doc.metronome);
      break;
    case kCountInItem:
      Flip(doc.metronome.countInEnabled);
      engine.Click().Apply(doc.metronome);
      break;
    case kFollowCursorItem: {
      // The new state comes from the song position, not from the setting. The setting and both
      // positions then get the same value, so they agree afterwards even if they differed before.
      const bool on = !doc.song.FollowCursor();
      settings.followCursor = on ? 1 : 0;
      for (SongPosition* song : {&doc.song, &doc.editorPosition}) song->SetFollowCursor(on);
      break;
    }
    case kRecordMonitorItem:
      // Flip runs while the argument is evaluated, so the setting is already stored when the
      // recorder receives the new state.
      engine.Recorder().SetMonitor(Flip(settings.monitor));
      break;
    case kShowClipLabelsItem:
      Flip(settings.showClipDescriptions);
      break;
    case kRenderClipPreviewsItem:
      Flip(settings.renderClips);
      break;
    case kLoopModeItem:
      doc.song.SetLoopEnabled(!doc.song.LoopEnabled());
      break;
    case kMuteDuringRecordItem:
      // ApplySettings takes both options together, so the thread option is passed along unchanged.
      engine.ApplySettings(settings.syncThreads != 0, Flip(settings.muteDuringRecord));
      break;
    case kMetronomeSetupItem:
      if (window) MetronomeSetupDialog(app.GetDisplay(), *window, engine, app.Changes());
      break;
    case kAudioSetupItem:
      app.StopTransport();
      if (window) AudioSetupDialog(app.GetDisplay(), *window, engine, settings);
      break;
    case kSpeedTestItem:
      app.SpeedTestCommand();
      break;
    case kBarsBeatsItem:
      // The warning comes only on the way into time mode, and only if the tempo is not already the
      // default. A refusal leaves the switch before anything has changed.
      if (!doc.song.TimeMode() && doc.song.Tempo() != SongPosition::kDefaultTempo &&
          !app.Prompts().Ask("Warning", kTimeModeWarning))
        break;
      app.Changes().SetTimeMode(!doc.song.TimeMode());
      break;
    case kSyncThreadsItem: {
      // The old value is kept so that the restart question comes only after a real change:
      // answering yes when the option was 0 asks it, answering yes when it was already 1 does not.
      const int32_t was = settings.syncThreads;
      // The answer sets the option instead of flipping it, so a no turns it off if it was on.
      settings.syncThreads = app.Prompts().Ask("Synchronize Audio Threads", kSyncThreadsQuestion) ? 1 : 0;
      engine.ApplySettings(settings.syncThreads != 0, settings.muteDuringRecord != 0);
      // The user has just answered "Exit Now?": the exit does not ask a second time.
      if (settings.syncThreads != was && app.Prompts().Ask("Important Notice", kRestartQuestion) && window)
        window->Post(kMsgClose, kCloseWithoutAsking);
      break;
    }
    case kLandscapeModeItem:
      app.TurnDisplay();
      break;
    case kAboutItem:
      app.Prompts().Notify("About", AboutText());
      break;
    default:
      break;
  }
}
