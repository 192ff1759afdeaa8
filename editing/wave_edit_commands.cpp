/*
 * Turns the wave editor's state into a clip number and a tick range or position, and passes these
 * to the shared clip operations. Each command first tests that a clip is shown, then returns the
 * operation's own result code. Selection ticks count from the start of the clip, while the song
 * position counts from the start of the arrangement, so partStart converts between them.
 * CutSelection alone writes the state back, which is why it alone takes it non-const.
 */
#include "editing/wave_edit_commands.h"

#include "editing/clipboard_ops.h"
#include "editing/edit_context.h"
#include "foundation/op_result.h"
#include "project/document.h"

namespace {
TickRange WholeClip(const EditContext& ctx, const WaveEditorState& state) {
  return WholeClipRange(state, ctx.Doc().arrangement);
}
}  // namespace

int CutSelection(EditContext& ctx, WaveEditorState& state) {
  if (state.clip == 0) return kOpNoSelection;
  const TickRange range = state.Selection();
  const int result = RemoveRange(ctx, state.clip, range);
  if (result != kOpSuccess) return result;
  // Reached only after a successful removal, so a failed cut leaves selection and cursors as they
  // were.
  state.selectionStart = state.selectionEnd = range.start;
  ctx.Doc().editorPosition.Locate(range.start);
  // The two cursors count from different origins: with partStart 960 and a cut at 240, the editor
  // goes to 240 and the song to 1200.
  ctx.Doc().song.Locate(state.partStart + range.start);
  return result;
}

int CopySelection(EditContext& ctx, const WaveEditorState& state) {
  if (state.clip == 0) return kOpNoSelection;
  return CopyRange(ctx, state.clip, state.Selection());
}

int PasteAtCursor(EditContext& ctx, const WaveEditorState& state) {
  if (state.clip == 0) return kOpNoSelection;
  // Negative when the song stands before the part; the value is passed on as it is.
  return PasteClipboard(ctx, state.clip, ctx.Doc().song.CurrentTick() - state.partStart);
}

int InsertSpaceAtSelection(EditContext& ctx, const WaveEditorState& state, int32_t lengthTicks) {
  if (state.clip == 0) return kOpNoSelection;
  return InsertSpace(ctx, state.clip, state.Selection().start, lengthTicks);
}

int FadeSelection(EditContext& ctx, const WaveEditorState& state, FadeMode mode) {
  if (state.clip == 0 || (mode != FadeMode::kSilence && !state.HasSelection())) return kOpNoSelection;
  return Fade(ctx, state.clip, WholeClip(ctx, state), mode);
}

int GainSelection(EditContext& ctx, const WaveEditorState& state, int32_t percent) {
  if (state.clip == 0) return kOpNoSelection;
  // Tested after the clip, so 100 % with no clip shown still gives kOpNoSelection.
  if (percent == 100) return kOpSuccess;
  return ApplyGain(ctx, state.clip, WholeClip(ctx, state), percent);
}

int NormalizeSelection(EditContext& ctx, const WaveEditorState& state, float percent) {
  if (state.clip == 0) return kOpNoSelection;
  return Normalize(ctx, state.clip, WholeClip(ctx, state), percent);
}

int RemoveDcOffsetSelection(EditContext& ctx, const WaveEditorState& state) {
  if (state.clip == 0) return kOpNoSelection;
  return RemoveDcOffset(ctx, state.clip, WholeClip(ctx, state));
}

int ReverseSelection(EditContext& ctx, const WaveEditorState& state) {
  if (state.clip == 0) return kOpNoSelection;
  return Reverse(ctx, state.clip, WholeClip(ctx, state));
}
