#pragma once
// The wave editor's commands on the clip it shows: each picks its range from the editor's selection
// (the whole clip for the whole-clip operations when nothing is selected), runs the operation and brings
// the editor's selection and cursors into step. Each gives kOpNoSelection and does nothing when no clip
// is shown; otherwise the operation's result.
#include <cstdint>

#include "editing/edit_state.h"
#include "editing/level_ops.h"

class EditContext;

// "Cut": on success the selection collapses to its start, where both cursors move.
int CutSelection(EditContext& ctx, WaveEditorState& state);
int CopySelection(EditContext& ctx, const WaveEditorState& state);
// "Paste" at the arrangement's current tick, taken relative to the part start.
int PasteAtCursor(EditContext& ctx, const WaveEditorState& state);
// "Insert Space" of the dialog's length at the selection start.
int InsertSpaceAtSelection(EditContext& ctx, const WaveEditorState& state, int32_t lengthTicks);
// The two fades need a selection (kOpNoSelection without one); "Clear" follows the whole-clip rule.
int FadeSelection(EditContext& ctx, const WaveEditorState& state, FadeMode mode);
// A gain of 100 % changes nothing and is not applied.
int GainSelection(EditContext& ctx, const WaveEditorState& state, int32_t percent);
int NormalizeSelection(EditContext& ctx, const WaveEditorState& state, float percent);
int RemoveDcOffsetSelection(EditContext& ctx, const WaveEditorState& state);
int ReverseSelection(EditContext& ctx, const WaveEditorState& state);
