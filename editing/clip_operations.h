#pragma once
// Operations that make new clips out of existing ones: "Clip from Selection" copies a range of a clip into
// a new clip with a part of its own, "Divide Clip(s)" splits parts at the song cursor into two clips. Both
// copy into the new clip first and touch the source only once the copy is complete, so a failure or a
// cancelled divide leaves the source clip and the arrangement as they were.
//
// Results are OpResult codes: kOpPoolFull when no clip number is free, kOpOpenError when a file cannot be
// opened (or the clip is being recorded), kOpOutOfMemory, kOpReadError, kOpWriteError, kOpAborted, and
// kOpClipLimit when the arrangement cannot take the new part (the new clip is then kept).
#include <cstdint>
#include <string>

#include "editing/edit_state.h"

class EditContext;

struct NewClipResult {
  int32_t clip;  // the new clip, 0 on failure
  int result;
};

// The samples of the range (cut back to the clip's end) in a new clip, with a part on the track of the
// clip's first part (track 0 when none uses it) at the range's start tick, selected alone. An empty range
// gives kOpNoSelection. Cancelling keeps what was copied so far as the new clip.
NewClipResult ClipFromSelection(EditContext& ctx, int32_t clip, TickRange range);
// What the wave editor reports afterwards.
inline constexpr const char* kClipCreatedTitle = "Clip Created";
inline constexpr const char* kClipFromSelectionTitle = "Clip From Selection";
inline constexpr const char* kClipNotCreatedText = "An error occured creating the clip";
// "The new clip %02d was created successfully".
std::string ClipCreatedText(int32_t clip);

struct DivideResult {
  int result;
  int32_t divided;  // parts divided before the end or the first failure
};
// Divides every selected part that starts before the cursor and ends after it, from the last in the list
// to the first, stopping at the first failure. The list is re-sorted and measured when any was divided.
DivideResult DivideSelected(EditContext& ctx, int32_t cursorTick);
// Moves the part's clip from the cursor on into a new clip, played by a new part at the cursor on the same
// track; every part of the old clip is shortened to the division point. The point is limited to the clip's
// length.
int Divide(EditContext& ctx, int32_t partIndex, int32_t cursorTick);
// "%d selected clip(s) divided!", or the result's message, titled "Divide Clips".
inline constexpr const char* kDivideClipsTitle = "Divide Clips";
std::string DivideReportText(const DivideResult& divided);
