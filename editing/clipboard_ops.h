#pragma once
// The wave editor's clipboard operations and the two that change a clip's length from inside. The
// clipboard is "Clipboard.wav" in the pool folder. Every operation that changes a length builds the new
// clip beside the old one and puts it in place only when complete: cancelled or failed, it leaves the clip
// exactly as it was. On success the clip's parts follow its new length and its thumbnail is rebuilt.
//
// Results are OpResult codes: kOpNoSelection for no clip (or no clipboard to paste), kOpOpenError when a
// file cannot be opened or the clip is being recorded, kOpOutOfMemory, kOpReadError, kOpWriteError, and
// kOpAborted when the user cancelled.
#include <cstdint>

#include "editing/edit_state.h"

class EditContext;

// A new clipboard holding the clip's samples over the range (cut back to the clip's end); an empty range
// gives an empty clipboard. The clip is only read; a failed copy leaves the previous clipboard.
int CopyRange(EditContext& ctx, int32_t clip, TickRange range);
// "Cut": copies the range, then takes it out of the clip.
int RemoveRange(EditContext& ctx, int32_t clip, TickRange range);
// Inserts the whole clipboard at the position (ticks from the clip's start; before it counts as 0). A
// position beyond the clip's end is reached with silence first. The clipboard stays as it was.
int PasteClipboard(EditContext& ctx, int32_t clip, int32_t positionTick);
// Opens a silent gap of `lengthBytes` at byte `dataOffset` of the sample data (both even; an odd value
// loses its last byte), shifting the rest up. An offset beyond the end is reached with silence first.
int ExpandClip(EditContext& ctx, int32_t clip, int64_t dataOffset, int64_t lengthBytes);
// "Insert Space": a silent gap of `lengthTicks` at `startTick`, or at the clip's end when the start lies
// beyond it. A length of no samples changes nothing.
int InsertSpace(EditContext& ctx, int32_t clip, int32_t startTick, int32_t lengthTicks);
