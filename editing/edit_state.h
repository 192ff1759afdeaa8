#pragma once
// What the wave editor hands the edit operations: the clip it shows and the selection, in ticks relative
// to the start of the clip's first part.
#include <cstdint>

class Arrangement;

struct TickRange {
  int32_t start = 0;
  int32_t end = 0;
};

struct WaveEditorState {
  int32_t clip = 0;        // 0: no clip shown, every operation does nothing
  int32_t partStart = 0;   // start tick of the first part that uses the clip
  int32_t clipLength = 0;  // the editor's length of the clip in ticks
  int32_t selectionStart = 0;
  int32_t selectionEnd = 0;

  bool HasSelection() const { return selectionStart != selectionEnd; }
  // The selection with its ends in order.
  TickRange Selection() const;
};

// The range the whole-clip operations work on: the selection, or without one the whole clip, from 0 to the
// length of the first part that uses it (the editor's clip length when no part does).
TickRange WholeClipRange(const WaveEditorState& state, const Arrangement& arrangement);
