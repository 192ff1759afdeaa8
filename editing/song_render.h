#pragma once
// The song's mix rendered offline under the progress display, for mixdown and the exports.
#include <cstdint>
#include <functional>

#include "editing/edit_progress.h"

class EditContext;
class PlaybackMixer;

// Keeps one block of `frames` interleaved stereo frames; returns kOpSuccess or the OpResult code that ends
// the render (kOpWriteError for a failed write).
using MixBlockStore = std::function<int(const int16_t* block, int32_t frames)>;

// Renders the document's song through `mixer` (see RenderSongMix) and hands each block to `store`. The
// display shows `text` and is polled after every block: a cancel ends the render with kOpAborted. Returns
// kOpNoSelection for a project of length 0 and kOpOutOfMemory when the block cannot be allocated (the
// store never called), otherwise the first failure or kOpSuccess.
int RenderSongWithProgress(EditContext& ctx, PlaybackMixer& mixer, ProgressText text,
                           const MixBlockStore& store);
