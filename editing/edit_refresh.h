#pragma once
// What follows an edit: the clip's thumbnail and preview brought up to date and, after a change of length,
// every part of the clip set to its new length. Redrawing the screens is left to the pages that show them.
#include <cstdint>

class EditContext;

// After an in-place change of the ticks [startTick, endTick): rewrites the thumbnail over the range (the
// whole thumbnail when the clip has none) and drops the stale preview.
void RefreshRange(EditContext& ctx, int32_t clip, int32_t startTick, int32_t endTick);
// After a change of length: rebuilds the thumbnail, drops the preview and sets every part of the clip to
// the clip's new length.
void RefreshClip(EditContext& ctx, int32_t clip);
