#pragma once
// The in-place block loop: a range of a clip read one beat block at a time, each block handed to a visitor
// and, when updating, written back where it came from. The range is cut back to the clip's end, so it
// never grows the clip.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "editing/edit_progress.h"
#include "editing/edit_state.h"
#include "foundation/op_result.h"

class EditContext;

enum class BlockAccess { kRead, kUpdate };

// Sees one block; with BlockAccess::kUpdate the samples it leaves are written back.
using BlockVisitor = std::function<void(int16_t* samples, size_t count)>;

struct BlockLoopResult {
  // kOpSuccess (also for an empty range), kOpAborted (the blocks before stay done), kOpNoSelection or
  // kOpOpenError (the clip may not be edited or opened), kOpOutOfMemory, or kOpWriteError (a write or
  // finishing the file failed).
  int result;
  int64_t samples;  // samples visited

  // Whether samples may have been rewritten: a block was done, or a write failed part-way.
  bool Touched() const { return samples > 0 || result == kOpWriteError; }
};

// Shows `text` on the progress display and polls it after every block; without a title the loop runs
// without a display and cannot be cancelled.
BlockLoopResult RunBlockLoop(EditContext& ctx, int32_t clip, TickRange range, BlockAccess access,
                             ProgressText text, const BlockVisitor& visit);
