/*
 * Measures and changes the level of a clip range, using read-only scans and one shared rewriting
 * routine. Gain needs a single pass, while normalizing and removing the offset first scan the
 * range and then rewrite it with what the scan found. The range must therefore stay the same
 * between the two passes. The rewriting pass also brings the thumbnail up to date.
 */
#include "editing/level_ops.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

#include "editing/block_loop.h"
#include "editing/edit_context.h"
#include "editing/edit_refresh.h"
#include "editing/sample_math.h"
#include "foundation/op_result.h"

namespace {
constexpr int32_t kSampleValues = 65536;

// Rewrites every sample of the range as `map` gives it, limited to 16 bits. The map is tabled for all
// 65 536 values first, so each sample costs one lookup however dear the arithmetic.
int ApplySampleMap(EditContext& ctx, int32_t clip, TickRange range, ProgressText text,
                   const std::function<int64_t(int32_t)>& map) {
  std::unique_ptr<int16_t[]> table(new (std::nothrow) int16_t[kSampleValues]);
  if (!table) return kOpOutOfMemory;
  // The cast to unsigned makes negative samples usable as an index: -1 lands at 65535 and -32768
  // at 32768. The lookup below must use the same cast.
  for (int32_t s = INT16_MIN; s <= INT16_MAX; ++s) table[static_cast<uint16_t>(s)] = SaturateSample(map(s));
  const int16_t* lookup = table.get();
  const BlockLoopResult loop =
      RunBlockLoop(ctx, clip, range, BlockAccess::kUpdate, text, [lookup](int16_t* samples, size_t count) {
        for (size_t i = 0; i < count; ++i) samples[i] = lookup[static_cast<uint16_t>(samples[i])];
      });
  // Depends on whether samples were touched, not on the result, so the refresh does not require
  // the loop to have succeeded.
  if (loop.Touched()) RefreshRange(ctx, clip, range.start, range.end);
  return loop.result;
}

struct Scan {
  BlockLoopResult loop;
  int32_t value;
};

// 0 when the search found its value, else why it has none.
int32_t SearchStatus(const BlockLoopResult& loop) {
  if (loop.result == kOpAborted) return kSearchCancelled;
  // A range that holds no samples counts as failed here, whereas Normalize and RemoveDcOffset,
  // which do not ask this function, end in success with nothing to do.
  if (loop.result != kOpSuccess || loop.samples == 0) return kSearchFailed;
  return 0;
}

Scan ScanPeak(EditContext& ctx, int32_t clip, TickRange range) {
  int32_t peak = 0;
  const BlockLoopResult loop =
      RunBlockLoop(ctx, clip, range, BlockAccess::kRead, {"Please Wait", "Analysing audio..."},
                   [&peak](int16_t* samples, size_t count) {
                     int32_t most = peak;
                     // Widened before abs, because -32768 has the magnitude 32768, which 16 bits
                     // cannot hold.
                     for (size_t i = 0; i < count; ++i) most = std::max(most, std::abs(int32_t{samples[i]}));
                     peak = most;
                   });
  return {loop, peak};
}

Scan ScanDcOffset(EditContext& ctx, int32_t clip, TickRange range) {
  // 64 bits: a beat block at slow tempi holds millions of samples.
  int64_t sumOfMeans = 0;
  int64_t blocks = 0;
  const BlockLoopResult loop =
      RunBlockLoop(ctx, clip, range, BlockAccess::kRead, {"Detecting DC Offset", "Analysing audio..."},
                   [&](int16_t* samples, size_t count) {
                     int64_t sum = 0;
                     for (size_t i = 0; i < count; ++i) sum += samples[i];
                     // Every block weighs the same in the result, a shorter one included: block
                     // means of 10, 20 and 33 give 63 / 3 = 21. Both divisions truncate toward
                     // zero, so a mean between -1 and 1 counts as 0.
                     sumOfMeans += sum / static_cast<int64_t>(count);
                     ++blocks;
                   });
  return {loop, blocks == 0 ? 0 : static_cast<int32_t>(sumOfMeans / blocks)};
}
}  // namespace

int ApplyGain(EditContext& ctx, int32_t clip, TickRange range, int32_t percent) {
  // At 199 percent a sample of 10000 becomes 19900, while 20000 would be 39800 and is limited to
  // 32767.
  return ApplySampleMap(ctx, clip, range, {"Please Wait", "Applying Gain..."},
                        [percent](int32_t s) { return int64_t{s} * percent / 100; });
}

int32_t FindPeak(EditContext& ctx, int32_t clip, TickRange range) {
  const Scan scan = ScanPeak(ctx, clip, range);
  const int32_t status = SearchStatus(scan.loop);
  return status != 0 ? status : scan.value;
}

int32_t NormalizeTarget(float percent) {
  const float scaled = percent * 32767.0f;
  // Limited before the cast, since converting a double outside the range of int32_t is undefined.
  // 50 percent gives 16383.5, truncated to 16383.
  return static_cast<int32_t>(std::clamp(static_cast<double>(scaled) * 0.01, -2147483648.0, 2147483647.0));
}

int Normalize(EditContext& ctx, int32_t clip, TickRange range, float percent) {
  const Scan peak = ScanPeak(ctx, clip, range);
  // A cancelled or failed scan knows only part of the range, so its peak must not set the scale.
  if (peak.loop.result != kOpSuccess) return peak.loop.result;
  // The peak is the divisor below, so zero has to leave here.
  if (peak.value == 0) return kOpSuccess;  // silence, or nothing in range
  const int64_t target = NormalizeTarget(percent);
  const int64_t divisor = peak.value;
  // With a peak of 8000 and a target of 16383, the sample 8000 becomes 16383 and -4000 becomes
  // -8191.
  return ApplySampleMap(ctx, clip, range, {"Please Wait", "Normalizing audio..."},
                        [target, divisor](int32_t s) { return s * target / divisor; });
}

DcSearch FindDcOffset(EditContext& ctx, int32_t clip, TickRange range) {
  const Scan scan = ScanDcOffset(ctx, clip, range);
  const int32_t status = SearchStatus(scan.loop);
  // The offset may itself be negative, so the status travels in a field of its own, and the offset
  // is 0 whenever the search gave none.
  return {status, status != 0 ? 0 : scan.value};
}

int RemoveDcOffset(EditContext& ctx, int32_t clip, TickRange range) {
  const Scan scan = ScanDcOffset(ctx, clip, range);
  if (scan.loop.result != kOpSuccess) return scan.loop.result;
  if (scan.value == 0) return kOpSuccess;
  const int64_t offset = scan.value;
  // With an offset of 100, a sample of 100 becomes 0, and -32700 would be -32800 and is limited to
  // -32768.
  return ApplySampleMap(ctx, clip, range, {"Removing DC Offset", "Processing audio..."},
                        [offset](int32_t s) { return s - offset; });
}
