/*
 * Answers come straight from the document at each call and nothing is cached here, so a sample
 * position worked out before a change of tempo does not hold after it.
 */
#include "editing/edit_context.h"

#include <algorithm>

#include "foundation/op_result.h"
#include "pool/pool_names.h"
#include "project/document.h"

const std::string& EditContext::Folder() const {
  return doc_.pool.Folder();
}

const SongPosition& EditContext::Song() const {
  return doc_.song;
}

std::string EditContext::SamplePath(int32_t clip) const {
  return PoolFilePath(Folder(), PoolFileKind::kSamples, clip);
}

int64_t EditContext::Samples(int32_t ticks) const {
  return std::max<int64_t>(Song().TicksToSamples(ticks), 0);
}

int32_t EditContext::Ticks(int64_t samples) const {
  return Song().SamplesToTicks(samples);
}

int32_t EditContext::BeatBlockSamples() const {
  // At least 1 even if a beat converts to nothing, so the block size cannot be zero.
  return static_cast<int32_t>(std::max<int64_t>(Samples(SongPosition::kTicksPerBeat), 1));
}

int EditContext::CheckEditable(int32_t clip) const {
  // This also refuses negative clip numbers.
  if (clip <= kClipboardClip) return kOpNoSelection;
  const RecordingClip* recording = doc_.pool.Recording();
  if (recording && recording->clip == clip) return kOpOpenError;
  return kOpSuccess;
}
