/*
 * Scales or clears a range of samples in place, block by block, with integer arithmetic. A running
 * distance from the range start carries the slope across block borders, so the blocks must arrive
 * in order.
 */
#include "editing/block_loop.h"
#include "editing/edit_context.h"
#include "editing/edit_refresh.h"
#include "editing/level_ops.h"
#include "foundation/op_result.h"

int Fade(EditContext& ctx, int32_t clip, TickRange range, FadeMode mode) {
  // The shape spans the whole range even where the clip ends first.
  const int64_t length = ctx.Samples(range.end) - ctx.Samples(range.start);
  // Nothing to change, yet a clip that may not be edited still reports its error; this also keeps
  // zero out of the divisions below.
  if (length <= 0) return ctx.CheckEditable(clip);
  int64_t k = 0;  // distance of the block's first sample from the range start
  const BlockLoopResult loop =
      RunBlockLoop(ctx, clip, range, BlockAccess::kUpdate, {nullptr, nullptr}, [&](int16_t* s, size_t count) {
        const int64_t n = static_cast<int64_t>(count);
        switch (mode) {
          case FadeMode::kFadeIn:
            // Over 4 samples of 1000 this gives 0, 250, 500, 750; the fade-out gives 1000, 750,
            // 500, 250.
            for (int64_t i = 0; i < n; ++i) s[i] = static_cast<int16_t>((k + i) * s[i] / length);
            break;
          case FadeMode::kFadeOut:
            for (int64_t i = 0; i < n; ++i) s[i] = static_cast<int16_t>((length - k - i) * s[i] / length);
            break;
          case FadeMode::kSilence:
            for (int64_t i = 0; i < n; ++i) s[i] = 0;
            break;
        }
        k += n;
      });
  if (loop.Touched()) RefreshRange(ctx, clip, range.start, range.end);
  return loop.result;
}
