/*
 * Puts the offline render under a progress display; the callback's return code tells RenderSongMix
 * whether to go on.
 */
#include "editing/song_render.h"

#include "audio/offline_render.h"
#include "editing/edit_context.h"
#include "foundation/op_result.h"

int RenderSongWithProgress(EditContext& ctx, PlaybackMixer& mixer, ProgressText text,
                           const MixBlockStore& store) {
  EditProgress& progress = ctx.Progress();
  const ProgressScope shown(progress, text.title, text.message);
  return RenderSongMix(ctx.Doc(), mixer,
                       [&](const int16_t* block, int32_t frames, int64_t done, int64_t total) {
                         // Storing comes before the poll, so the block already rendered when the
                         // user cancels is still kept.
                         if (const int result = store(block, frames); result != kOpSuccess) return result;
                         if (progress.AbortRequested()) return static_cast<int>(kOpAborted);
                         progress.UpdateProgress(done, total);
                         return static_cast<int>(kOpSuccess);
                       });
}
