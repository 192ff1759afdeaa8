/*
 * Settles which ticks an operation covers: an ordered selection first, then the length of a part,
 * then the editor's own length.
 */
#include "editing/edit_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "project/arrangement.h"

TickRange WaveEditorState::Selection() const {
  return {std::min(selectionStart, selectionEnd), std::max(selectionStart, selectionEnd)};
}

TickRange WholeClipRange(const WaveEditorState& state, const Arrangement& arrangement) {
  if (state.HasSelection()) return state.Selection();
  const int32_t part = arrangement.FindPartOfClip(state.clip);
  if (part < 0) return {0, state.clipLength};
  const uint32_t length = arrangement.Part(part).length;
  // Part lengths are unsigned, so a huge one is limited here instead of turning negative.
  return {0, static_cast<int32_t>(std::min<uint32_t>(length, std::numeric_limits<int32_t>::max()))};
}
