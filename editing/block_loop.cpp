/*
 * Walks a range of a clip's samples through one reusable buffer, reading a block, calling the
 * visitor and writing the block back to the same position when updating. The loop ends at the
 * range's end, a short read, a failed write or a cancel, and the result pairs its code with the
 * samples completed.
 */
#include "editing/block_loop.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "editing/clip_io.h"
#include "editing/edit_context.h"
#include "foundation/op_result.h"
#include "pool/clip_file.h"

BlockLoopResult RunBlockLoop(EditContext& ctx, int32_t clip, TickRange range, BlockAccess access,
                             ProgressText text, const BlockVisitor& visit) {
  if (const int refused = ctx.CheckEditable(clip)) return {refused, 0};
  const bool update = access == BlockAccess::kUpdate;
  std::optional<ClipFile> file = ClipFile::Open(ctx.Folder(), clip, update ? "rb+" : "rb");
  if (!file) return {kOpOpenError, 0};
  const int64_t count = SamplesInFile(file->Stream());
  const int64_t s0 = std::min(ctx.Samples(range.start), count);
  const int64_t s1 = std::min(ctx.Samples(range.end), count);
  if (s0 >= s1) return {file->Close(false), 0};

  const size_t blockSamples = static_cast<size_t>(ctx.BeatBlockSamples());
  std::unique_ptr<int16_t[]> block(new (std::nothrow) int16_t[blockSamples]);
  if (!block) return {kOpOutOfMemory, 0};

  int result = kOpSuccess;
  int64_t pos = s0;
  {
    EditProgress& progress = ctx.Progress();
    const bool shown = text.title != nullptr;
    std::optional<ProgressScope> scope;
    if (shown) scope.emplace(progress, text.title, text.message);
    while (pos < s1) {
      // With blocks of 1000 samples, a range of 2500 is visited as 1000, 1000 and 500.
      const size_t want =
          static_cast<size_t>(std::min<int64_t>(s1 - pos, static_cast<int64_t>(blockSamples)));
      const size_t got = ReadSamplesAt(file->Stream(), pos, block.get(), want);
      if (got == 0) break;
      visit(block.get(), got);
      if (update && !WriteSamplesAt(file->Stream(), pos, block.get(), got)) {
        result = kOpWriteError;
        break;
      }
      // Advanced after the write, so a block whose write failed is not counted in the samples
      // returned.
      pos += static_cast<int64_t>(got);
      if (got < want) break;
      if (!shown) continue;
      // Not polled after the last block, so a finished edit is not reported as aborted.
      if (pos < s1 && progress.AbortRequested()) {
        result = kOpAborted;
        break;
      }
      progress.UpdateProgress(pos - s0, s1 - s0);
    }
  }
  const int finished = file->Close(false);
  return {result != kOpSuccess ? result : finished, pos - s0};
}
