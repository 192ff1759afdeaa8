#pragma once
// In-place level and signal operations on a range of one clip: the samples inside the range are rewritten
// and the clip keeps its length. A range that reaches beyond the clip's end is cut back to it. After any
// change the thumbnail is refreshed over the range.
//
// Results are OpResult codes: kOpNoSelection for no clip, kOpOpenError when the clip cannot be opened or
// is being recorded, kOpOutOfMemory, kOpWriteError when a write failed (the blocks before it stay done),
// and kOpAborted when the user cancelled. A cancelled gain, normalize or DC removal keeps the blocks it
// finished; a cancelled or failed reverse puts the range back as it was.
#include <cstdint>

#include "editing/edit_state.h"

class EditContext;

// Every sample s becomes trunc(s x percent / 100), limited to 16 bits.
int ApplyGain(EditContext& ctx, int32_t clip, TickRange range, int32_t percent);

// The searches: the value found (>= 0), or kSearchFailed (file, memory or empty range) or kSearchCancelled.
inline constexpr int32_t kSearchFailed = -1;
inline constexpr int32_t kSearchCancelled = -2;
// The largest magnitude in the range (-32768 counts as 32768).
int32_t FindPeak(EditContext& ctx, int32_t clip, TickRange range);

// The sample value that `percent` of full scale names: trunc((percent x 32767 in single precision) x 0.01).
int32_t NormalizeTarget(float percent);
// Scales the range so that its peak becomes NormalizeTarget(percent); a silent range stays as it is.
int Normalize(EditContext& ctx, int32_t clip, TickRange range, float percent);

struct DcSearch {
  int32_t status;  // 0, kSearchFailed or kSearchCancelled
  int32_t offset;
};
// The mean of the beat blocks' means (each truncated), so the last, shorter block weighs as much as a
// full one.
DcSearch FindDcOffset(EditContext& ctx, int32_t clip, TickRange range);
// Subtracts the offset FindDcOffset finds, limited to 16 bits; nothing changes when it is 0.
int RemoveDcOffset(EditContext& ctx, int32_t clip, TickRange range);

enum class FadeMode : int32_t { kFadeIn = 0, kFadeOut = 1, kSilence = 2 };
// Over L = the range's length in samples (not cut back to the clip), the sample at distance k from the
// start becomes trunc(k s / L) (fade in) or trunc((L - k) s / L) (fade out), or 0 ("Clear"). Only samples
// inside the clip are touched. No progress display.
int Fade(EditContext& ctx, int32_t clip, TickRange range, FadeMode mode);

// Reverses the order of the samples in the range, using the clipboard as scratch space: the clipboard is
// gone afterwards, unless putting a cancelled or failed range back failed too, when it keeps the range's
// original samples.
int Reverse(EditContext& ctx, int32_t clip, TickRange range);
