#pragma once
// Everything an open project holds: the arrangement with its song positions and markers, the mixer and
// its effects, the pool of clips, the metronome, the about texts and the project's path. The program and
// the command-line tool each own one.
#include <string>
#include <string_view>

#include "audio/mixer_state.h"
#include "effects/effect_slots.h"
#include "foundation/preference_sections.h"
#include "foundation/thread_checks.h"
#include "foundation/wait_notice.h"
#include "pool/audio_pool.h"
#include "pool/thumbnail_cache.h"
#include "project/arrangement.h"
#include "project/marker_table.h"
#include "project/song_position.h"

// The project's description; each text fits the 31 characters the properties dialog edits.
struct ProjectAbout {
  static constexpr size_t kMaxBytes = 31;

  std::string author;
  std::string title;
  std::string notes;

  // The text cut to kMaxBytes on a character boundary.
  static std::string Fit(std::string_view text);
};

// The members refer to each other, so a document is neither copied nor moved.
class Document {
 public:
  // A notice that shows nothing.
  static WaitNotice& SilentNotice();
  // The pool shows `notice` while it rebuilds files; the default shows nothing. The effect slots make
  // their effects with `effectFactory`.
  explicit Document(WaitNotice& notice = SilentNotice(), EffectSlots::Factory effectFactory = CreateEffect);
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The new-project state: no parts, markers, controller events or about texts, no path, grid 480,
  // follow cursor on, both song positions and the mixer at their defaults and the project's effect
  // slots (track inserts, aux buses, preview) empty. Pool files and the pool folder stay; so do the record
  // inserts and the metronome, which belong to the preferences as well.
  void Reset();
  // Empties every effect slot, record inserts included.
  void RemoveAllEffects();

  // The locks the audio threads hold while they run effects: mixing for playback, record for the input.
  CheckedMutex mixingLock;
  CheckedMutex recordLock;
  SongPosition song;            // the arrangement's ("TrackInfo")
  SongPosition editorPosition;  // the wave editor's ("EditInfo")
  Arrangement arrangement;
  MarkerTable markers;
  MixerState mixer;
  EffectSlots effects;
  MetronomeSettings metronome;
  ProjectAbout about;
  std::string path;
  ThumbnailCache thumbnails;
  AudioPool pool;

 private:
  // The preview, the track inserts and the first `busSlots` bus slots.
  void EmptyEffectSlots(int32_t busSlots);
};
