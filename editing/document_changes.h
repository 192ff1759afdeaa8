#pragma once
// The one way the screens and the command-line tool change the arrangement, the pool and clip files while
// the audio engine runs. Each operation here is one of two kinds, and this unit alone decides how it runs:
// - part-list changes (adding, moving, cutting, pasting, deleting, cloning, quantizing and selecting parts,
//   a clip's part lengths) are quick: they run at once under the mixing lock, so the render thread, which
//   walks the parts under the same lock, never sees the list change or reallocate under it;
// - changes of clip files and the pool (duplicating, dividing, clip from selection, deleting clips, tidying,
//   every edit of a clip's audio) read or rewrite files that playback streams, or take long: the transport
//   is stopped first and the change runs without the lock, while the render thread mixes nothing of the
//   arrangement.
// While a recording runs, every change is refused with kOpRecordingBusy and nothing is done: a caller whose
// command stops a recording stops the transport before it calls.
//
// Threads: the owner's thread (the main thread in the program), never an audio thread, never with the
// mixing or the record lock held.
#include <cstdint>
#include <functional>
#include <string>

#include "editing/clip_operations.h"
#include "editing/edit_progress.h"
#include "editing/wav_import.h"
#include "project/arrangement.h"

class AudioEngine;
class EditContext;

class DocumentChanges {
 public:
  // Long changes show their progress on `progress`.
  DocumentChanges(AudioEngine& engine, EditProgress& progress) : engine_(engine), progress_(progress) {}

  // Part-list changes: `edit` gets the arrangement and returns an OpResult code.
  int EditParts(const std::function<int(Arrangement&)>& edit);
  // Every part of the clip gets the length.
  int SetClipLength(int32_t clip, uint32_t lengthTicks);
  // Both song positions take the tempo; the parts' lengths in ticks follow their clips and the waveform
  // previews are made again.
  void ChangeTempo(int32_t bpm);
  // Both song positions in time mode (120 bpm, a bar a second) or back in bars and beats; the parts follow
  // as for a change of tempo.
  void SetTimeMode(bool on);
  // A part of the whole clip on the track at the tick, selected alone (the clip's thumbnail is made when it
  // has none). kOpClipLimit when the arrangement cannot take another part.
  int InsertClip(int32_t clip, int32_t track, int32_t tick);

  // Clip-file changes.
  // New copies of the selected parts' clips, each with a part of its own (copying files takes time).
  Arrangement::EditResult DuplicateSelected();
  NewClipResult ClipFromSelection(int32_t clip, TickRange range);
  DivideResult DivideSelected(int32_t cursorTick);
  // The clip's parts, preview and files.
  int DeleteClip(int32_t clip);
  // Every clip that no part uses.
  int Tidy();
  // Every clip of the pool with its files and parts, as for a new project's pool.
  int DeleteAllClips();
  // A WAV file becomes new clips of the group (editing/wav_import.h). Nothing plays the new clips yet, so
  // the transport goes on; only a recording, which takes clip numbers too, refuses it.
  WavImportResult ImportWav(const std::string& path, int32_t group);
  // An edit of clip audio (the wave editor's commands): `edit` gets the edit context.
  int EditClipAudio(const std::function<int(EditContext&)>& edit);

 private:
  bool Recording() const;
  // The parts' lengths in ticks from their clips at the song's tempo; the waveform previews are made again.
  void FollowTempo();
  int UnderMixingLock(const std::function<int()>& change);
  int WithTransportStopped(const std::function<int()>& change);

  AudioEngine& engine_;
  EditProgress& progress_;
};
