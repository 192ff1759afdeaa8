#pragma once
// "Time Stretch": changes the duration of a range of a clip without changing its pitch. The clip is rebuilt
// beside itself with the stretched range between its unchanged head and tail and put in place only when
// complete, so a failed or cancelled stretch leaves the clip, its parts and the clipboard as they were.
// On success the clipboard is gone (a stretch uses it up) and every part of the clip takes its new length.
//
// Results are OpResult codes: kOpNoSelection for no clip, an empty range or a new length below one tick,
// kOpOpenError when the clip or the new file cannot be opened (or the clip is being recorded),
// kOpOutOfMemory, kOpReadError, kOpWriteError, and kOpAborted when the user cancelled.
#include <cstdint>

#include "editing/edit_state.h"

class EditContext;

// Stretches the range (cut back to the clip's end) so that it lasts `newLengthTicks` instead of
// end - start ticks. The same length changes nothing; a range wholly beyond the clip's end neither.
int TimeStretch(EditContext& ctx, int32_t clip, TickRange range, int32_t newLengthTicks);

// The wave editor's command after the Time Stretch dialog: stretches the selection (the whole clip without
// one) and on success selects the stretched range, [start, start + new length].
int TimeStretchSelection(EditContext& ctx, WaveEditorState& state, int32_t newLengthTicks);
