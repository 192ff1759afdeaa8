/*
 * Renders the song once and splits its interleaved stereo blocks into two mono clip files, then
 * places both in the arrangement. Both files are created before rendering starts, so a full pool
 * or a file that cannot be created is found before any audio is computed. The render callback
 * feeds the two NewClip writers; afterwards the clips are finished, kept, placed, selected and
 * labelled. Until Keep is called, an early return deletes both files through the NewClip
 * destructors.
 */
#include "editing/mixdown.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "audio/offline_render.h"
#include "editing/edit_context.h"
#include "editing/new_clip.h"
#include "editing/song_render.h"
#include "foundation/op_result.h"
#include "pool/clip_file.h"
#include "pool/clip_labels.h"
#include "pool/thumbnail_file.h"
#include "project/document.h"

namespace {

constexpr size_t kClipStreamBuffer = 65536;

bool IsTrack(int32_t track) {
  return track >= 0 && track < Arrangement::kTrackCount;
}

// The part's length: the song's length for a complete mix, the clip's own length for a shorter one.
uint32_t PartLength(EditContext& ctx, int32_t clip, int32_t songLength, bool complete) {
  if (complete) return static_cast<uint32_t>(songLength);
  // The floor of 0 keeps a negative tick count from turning into a huge unsigned length.
  return static_cast<uint32_t>(std::max(ctx.Ticks(ClipSampleCount(ctx.Folder(), clip)), 0));
}

}  // namespace

MixdownTracks DefaultMixdownTracks(int32_t currentTrack) {
  const int32_t last = Arrangement::kTrackCount - 1;
  // With twelve tracks, 4 gives {4, 5}, 11 gives {11, 11}, and -1 is first raised to 0 and gives
  // {0, 1}.
  const int32_t left = std::clamp(currentTrack, 0, last);
  return {left, std::min(left + 1, last)};
}

int Mixdown(EditContext& ctx, PlaybackMixer& mixer, int32_t leftTrack, int32_t rightTrack) {
  Document& doc = ctx.Doc();
  const int32_t length = doc.arrangement.ProjectLength();
  if (length == 0) return kOpNoSelection;
  if (!IsTrack(leftTrack) || !IsTrack(rightTrack)) return kOpClipLimit;

  // The left file exists once created, so the right clip gets another number.
  NewClip left;
  NewClip right;
  if (const int result = left.Create(doc.pool, kClipStreamBuffer); result != kOpSuccess) return result;
  if (const int result = right.Create(doc.pool, kClipStreamBuffer); result != kOpSuccess) return result;

  // The callback does not check `frames` against these sizes, so a block must hold at most
  // kRenderBlockFrames frames.
  std::array<int16_t, kRenderBlockFrames> leftSide;
  std::array<int16_t, kRenderBlockFrames> rightSide;
  int result = RenderSongWithProgress(ctx, mixer, {kMixdownDialogTitle, "Please wait!"},
                                      [&](const int16_t* block, int32_t frames) {
                                        for (int32_t i = 0; i < frames; ++i) {
                                          leftSide[static_cast<size_t>(i)] = block[2 * i];
                                          rightSide[static_cast<size_t>(i)] = block[2 * i + 1];
                                        }
                                        const auto count = static_cast<size_t>(frames);
                                        // Both writes run before either result is tested, so a
                                        // failed left write does not keep the right clip from
                                        // getting the same block.
                                        const bool leftWritten = left.Write(leftSide.data(), count);
                                        const bool rightWritten = right.Write(rightSide.data(), count);
                                        return leftWritten && rightWritten ? kOpSuccess : kOpWriteError;
                                      });
  if (result == kOpOutOfMemory) return result;  // nothing was rendered; both clips go

  // What was rendered stays, also after a failure or a cancel.
  const bool complete = result == kOpSuccess;
  for (NewClip* clip : {&left, &right}) {
    // Finish gives the file its final name, so it comes before the thumbnail and length steps,
    // which look the clip up by folder and number. Its failure replaces only a success: an earlier
    // cancel or write error stays the reported cause.
    if (clip->Finish() != kOpSuccess && result == kOpSuccess) result = kOpWriteError;
    clip->Keep();
    CreateThumbnail(ctx.Folder(), clip->Number(), doc.pool.Notice());
  }
  {
    // One lock spans both parts and the selection, so other holders of mixingLock never see the
    // change half made.
    std::lock_guard lock(doc.mixingLock);
    Arrangement& arrangement = doc.arrangement;
    const bool added = arrangement.AddPart(leftTrack, left.Number(), 0,
                                           PartLength(ctx, left.Number(), length, complete)) != 0 &&
                       arrangement.AddPart(rightTrack, right.Number(), 0,
                                           PartLength(ctx, right.Number(), length, complete)) != 0;
    // This replaces any earlier code, a cancel included. When the left part is refused, the right
    // one is not tried.
    if (!added) result = kOpClipLimit;
    arrangement.UnselectAll();
    arrangement.SelectPartOfClip(left.Number());
    arrangement.SelectPartOfClip(right.Number());
  }
  SetClipLabel(ctx.Folder(), left.Number(), kMixdownLeftLabel, doc.pool.Notice());
  SetClipLabel(ctx.Folder(), right.Number(), kMixdownRightLabel, doc.pool.Notice());
  return result;
}
