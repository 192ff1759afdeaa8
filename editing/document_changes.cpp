/*
 * Applies changes to the document while the audio engine may be running. Quick changes to the
 * parts list go through UnderMixingLock, which holds the mixing lock for the length of the edit;
 * those that rework clips or files go through WithTransportStopped, which halts playback first.
 * Both give kOpRecordingBusy during a recording without running the change, and otherwise pass on
 * the change's own code.
 */
#include "editing/document_changes.h"

#include "audio/audio_engine.h"
#include "editing/edit_context.h"
#include "foundation/op_result.h"
#include "foundation/thread_checks.h"
#include "pool/clip_file.h"
#include "pool/thumbnail_file.h"

bool DocumentChanges::Recording() const {
  // A paused recording still owns its clip and part.
  return engine_.Doc().pool.Recording() != nullptr;
}

// The change runs with the mixing lock held, so it must not come back here, directly or through
// EditParts, and the caller must hold neither lock.
int DocumentChanges::UnderMixingLock(const std::function<int()>& change) {
  Document& doc = engine_.Doc();
  CHECK_NOT_AUDIO_THREAD();
  CHECK_NOT_HELD(doc.mixingLock);
  CHECK_NOT_HELD(doc.recordLock);
  if (Recording()) return kOpRecordingBusy;
  std::lock_guard lock(doc.mixingLock);
  return change();
}

int DocumentChanges::WithTransportStopped(const std::function<int()>& change) {
  CHECK_NOT_AUDIO_THREAD();
  if (Recording()) return kOpRecordingBusy;
  // Either sign of playback is enough to stop the engine, and playback is not resumed after the
  // change.
  if (engine_.GetState() != AudioEngine::kStopped || engine_.Doc().song.Playing()) engine_.Stop();
  return change();
}

int DocumentChanges::EditParts(const std::function<int(Arrangement&)>& edit) {
  return UnderMixingLock([&] { return edit(engine_.Doc().arrangement); });
}

int DocumentChanges::SetClipLength(int32_t clip, uint32_t lengthTicks) {
  return EditParts([&](Arrangement& arrangement) {
    arrangement.SetClipLength(clip, lengthTicks);
    return kOpSuccess;
  });
}

void DocumentChanges::ChangeTempo(int32_t bpm) {
  Document& doc = engine_.Doc();
  // Both positions take the new tempo before FollowTempo, which measures the parts with the
  // song's.
  doc.song.SetTempo(bpm);
  doc.editorPosition.SetTempo(bpm);
  FollowTempo();
}

void DocumentChanges::SetTimeMode(bool on) {
  Document& doc = engine_.Doc();
  doc.song.SetTimeMode(on);
  doc.editorPosition.SetTimeMode(on);
  FollowTempo();
}

void DocumentChanges::FollowTempo() {
  Document& doc = engine_.Doc();
  EditParts([&doc](Arrangement& parts) {
    // A clip keeps its samples, but their length in ticks depends on the tempo, so the lengths are
    // worked out again from the sample counts.
    parts.RefreshLengths([&doc](int32_t clip) { return doc.pool.SampleCount(clip); }, doc.song);
    return 0;
  });
  doc.thumbnails.Clear();
}

int DocumentChanges::InsertClip(int32_t clip, int32_t track, int32_t tick) {
  Document& doc = engine_.Doc();
  // Measured before the lock is taken, so the file access does not hold up mixing.
  const auto length = static_cast<uint32_t>(doc.song.SamplesToTicks(ClipSampleCount(doc.pool.Folder(), clip)));
  const int result = EditParts([&](Arrangement& arrangement) {
    if (arrangement.AddPart(track, clip, tick, length) == 0) return kOpClipLimit;
    arrangement.SortAndMeasure();
    arrangement.UnselectAll();
    arrangement.SelectPartOfClip(clip);
    return kOpSuccess;
  });
  // Outside the lock: the thumbnail reads the whole clip.
  if (result == kOpSuccess && !doc.pool.HasThumbnail(clip)) CreateThumbnail(doc.pool.Folder(), clip, doc.pool.Notice());
  return result;
}

Arrangement::EditResult DocumentChanges::DuplicateSelected() {
  // Filled in by the lambda; when the change is refused it keeps its count of 0, and the code
  // returned comes from WithTransportStopped.
  Arrangement::EditResult edited{0, kOpSuccess};
  const int result = WithTransportStopped([&] {
    AudioPool& pool = engine_.Doc().pool;
    edited = engine_.Doc().arrangement.DuplicateSelected([&pool](int32_t clip) {
      const AudioPool::CopyResult copy = pool.CopyClip(clip);
      return Arrangement::ClipCopy{copy.clip, copy.result};
    });
    return edited.result;
  });
  return {edited.count, result};
}

NewClipResult DocumentChanges::ClipFromSelection(int32_t clip, TickRange range) {
  NewClipResult made{0, kOpSuccess};
  const int result = WithTransportStopped([&] {
    EditContext ctx(engine_.Doc(), progress_);
    // The leading :: calls the free function; without it the name would find this member.
    made = ::ClipFromSelection(ctx, clip, range);
    return made.result;
  });
  return {made.clip, result};
}

DivideResult DocumentChanges::DivideSelected(int32_t cursorTick) {
  DivideResult divided{kOpSuccess, 0};
  const int result = WithTransportStopped([&] {
    EditContext ctx(engine_.Doc(), progress_);
    divided = ::DivideSelected(ctx, cursorTick);
    return divided.result;
  });
  return {result, divided.divided};
}

int DocumentChanges::DeleteClip(int32_t clip) {
  return WithTransportStopped([&] {
    engine_.Doc().pool.DeleteClip(clip, true);
    return kOpSuccess;
  });
}

int DocumentChanges::Tidy() {
  return WithTransportStopped([&] {
    engine_.Doc().pool.Tidy();
    return kOpSuccess;
  });
}

int DocumentChanges::DeleteAllClips() {
  return WithTransportStopped([&] {
    engine_.Doc().pool.Reset(true);
    return kOpSuccess;
  });
}

WavImportResult DocumentChanges::ImportWav(const std::string& path, int32_t group) {
  CHECK_NOT_AUDIO_THREAD();
  // Refused during a recording like the other changes, but playback is not stopped and no lock is
  // taken here.
  if (Recording()) return {kOpRecordingBusy, {0, 0}, 0};
  EditContext ctx(engine_.Doc(), progress_);
  return ::ImportWav(ctx, path, group);
}

int DocumentChanges::EditClipAudio(const std::function<int(EditContext&)>& edit) {
  return WithTransportStopped([&] {
    // The context lives for this one call, so the edit must not keep a reference to it.
    EditContext ctx(engine_.Doc(), progress_);
    return edit(ctx);
  });
}
