#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "editing/clip_io.h"
#include "editing/clipboard_ops.h"
#include "editing/edit_context.h"
#include "editing/edit_progress.h"
#include "editing/edit_refresh.h"
#include "editing/level_ops.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/clip_file.h"

namespace {
// Writes the clipboard's `count` samples back over the clip from sample `at`, in their original order.
bool PutBack(FILE* clipboard, FILE* clip, int64_t at, int64_t count, int16_t* block, size_t blockSamples) {
  for (int64_t done = 0; done < count;) {
    const size_t want =
        static_cast<size_t>(std::min<int64_t>(count - done, static_cast<int64_t>(blockSamples)));
    if (ReadSamplesAt(clipboard, done, block, want) != want) return false;
    if (!WriteSamplesAt(clip, at + done, block, want)) return false;
    done += static_cast<int64_t>(want);
  }
  return true;
}
}  // namespace

int Reverse(EditContext& ctx, int32_t clip, TickRange range) {
  if (const int copied = CopyRange(ctx, clip, range)) return copied;
  const std::string clipboardPath = ctx.SamplePath(kClipboardClip);
  FileHandle clipboard = OpenSampleFile(clipboardPath, "rb", 0);
  if (!clipboard) return kOpOpenError;
  std::optional<ClipFile> file = ClipFile::Open(ctx.Folder(), clip, "rb+");
  if (!file) return kOpOpenError;
  const int64_t s0 = std::min(ctx.Samples(range.start), SamplesInFile(file->Stream()));
  const int64_t count = SamplesInFile(clipboard.get());
  const size_t blockSamples = static_cast<size_t>(ctx.BeatBlockSamples());
  std::unique_ptr<int16_t[]> block(new (std::nothrow) int16_t[blockSamples]);
  if (!block) return kOpOutOfMemory;

  int result = kOpSuccess;
  {
    EditProgress& progress = ctx.Progress();
    ProgressScope shown(progress, "Please Wait", "Reversing audio...");
    // Blocks read from the front of the copy land, reversed, at the back of the range.
    for (int64_t done = 0; done < count;) {
      const size_t want =
          static_cast<size_t>(std::min<int64_t>(count - done, static_cast<int64_t>(blockSamples)));
      const size_t got = ReadSamplesAt(clipboard.get(), done, block.get(), want);
      if (got < want) {
        result = kOpReadError;
        break;
      }
      std::reverse(block.get(), block.get() + got);
      if (!WriteSamplesAt(file->Stream(), s0 + count - done - static_cast<int64_t>(got), block.get(), got)) {
        result = kOpWriteError;
        break;
      }
      done += static_cast<int64_t>(got);
      if (done < count && progress.AbortRequested()) {
        result = kOpAborted;
        break;
      }
      progress.UpdateProgress(done, count);
    }
  }
  // Part of the range may hold reversed audio whose originals exist only in the copy: put it all back.
  bool keepClipboard = false;
  if (result != kOpSuccess &&
      !PutBack(clipboard.get(), file->Stream(), s0, count, block.get(), blockSamples)) {
    keepClipboard = true;
    if (result == kOpAborted) result = kOpWriteError;
  }
  if (const int finished = file->Close(false)) {
    keepClipboard = true;
    if (result == kOpSuccess) result = finished;
  }
  clipboard.reset();
  // Until the clip is safely written, the copy is the only whole version of the range.
  if (!keepClipboard) RemoveFile(clipboardPath);
  RefreshRange(ctx, clip, range.start, range.end);
  return result;
}
