/*
 * Cuts, pastes and lengthens clips by reducing each length change to a Splice, which ApplySplice
 * carries out by building a whole new sample file from the old head, silence, inserted samples and
 * old tail. Copying writes just the clipboard file, and cutting is a copy followed by a splice.
 * The public operations check that the clip is editable and convert ticks or bytes to samples;
 * ApplySplice relies on them for that.
 */
#include "editing/clipboard_ops.h"

#include <algorithm>
#include <cstdio>

#include "editing/clip_io.h"
#include "editing/edit_context.h"
#include "editing/edit_progress.h"
#include "editing/edit_refresh.h"
#include "editing/sample_file_builder.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/clip_file.h"

namespace {
// Paste and expansion move 16 384 bytes at a time; a cut moves one beat block.
constexpr size_t kSpliceChunkSamples = 16384 / 2;

// What a structural edit does to the clip's samples: from sample `at` (beyond the end: after silence up
// to it), `removeCount` samples are taken out and `silence` silent samples followed by `insertCount`
// samples of `insert` are put in.
struct Splice {
  int64_t at = 0;
  int64_t removeCount = 0;
  int64_t silence = 0;
  // Borrowed: the caller keeps it open until ApplySplice returns.
  FILE* insert = nullptr;
  int64_t insertCount = 0;
};

int ApplySplice(EditContext& ctx, int32_t clip, const Splice& splice, ProgressText text,
                size_t chunkSamples) {
  const std::string path = ctx.SamplePath(clip);
  FileHandle source = OpenSampleFile(path, "rb", SampleFileBuilder::kStreamBuffer);
  if (!source) return kOpOpenError;
  const int64_t count = SamplesInFile(source.get());
  // For a clip of 1000 samples, a cut of 300 at 200 gives head 200, a tail from 500 and a total of
  // 700. A paste of 300 at 1200 gives head 1000, 200 samples of silence, no tail and a total of
  // 1500.
  const int64_t head = std::min(splice.at, count);
  const int64_t tailFrom = std::min(head + splice.removeCount, count);
  const int64_t silence = (splice.at - head) + splice.silence;
  const int64_t total = head + silence + splice.insertCount + (count - tailFrom);

  int result;
  {
    ProgressScope shown(ctx.Progress(), text.title, text.message);
    SampleFileBuilder out(path, chunkSamples, &ctx.Progress(), total);
    out.AppendFrom(source.get(), 0, head);
    out.AppendSilence(silence);
    if (splice.insert) out.AppendFrom(splice.insert, 0, splice.insertCount);
    out.AppendFrom(source.get(), tailFrom, count - tailFrom);
    // The old file is closed before Commit puts the new one at the same path.
    source.reset();
    result = out.Commit();
  }
  if (result == kOpSuccess) RefreshClip(ctx, clip);
  return result;
}
}  // namespace

int CopyRange(EditContext& ctx, int32_t clip, TickRange range) {
  if (const int refused = ctx.CheckEditable(clip)) return refused;
  FileHandle source = OpenSampleFile(ctx.SamplePath(clip), "rb", SampleFileBuilder::kStreamBuffer);
  if (!source) return kOpOpenError;
  const int64_t count = SamplesInFile(source.get());
  const int64_t s0 = std::min(ctx.Samples(range.start), count);
  // Raised to at least s0, so a reversed range gives an empty clipboard and not a negative count.
  const int64_t s1 = std::max(std::min(ctx.Samples(range.end), count), s0);
  SampleFileBuilder clipboard(ctx.SamplePath(kClipboardClip), static_cast<size_t>(ctx.BeatBlockSamples()),
                              nullptr, s1 - s0);
  clipboard.AppendFrom(source.get(), s0, s1 - s0);
  return clipboard.Commit();
}

int RemoveRange(EditContext& ctx, int32_t clip, TickRange range) {
  // The copy comes first, so a failure there leaves the clip uncut; it also makes the editable
  // check.
  if (const int copied = CopyRange(ctx, clip, range)) return copied;
  const int64_t count = ClipSampleCount(ctx.Folder(), clip);
  const int64_t s0 = std::min(ctx.Samples(range.start), count);
  const int64_t s1 = std::min(ctx.Samples(range.end), count);
  // Nothing to take out, so the clip is not rewritten, though the clipboard has been replaced by
  // an empty one.
  if (s0 >= s1) return kOpSuccess;
  Splice splice;
  splice.at = s0;
  splice.removeCount = s1 - s0;
  return ApplySplice(ctx, clip, splice, {"Removing data...", kNotRecommendedMessage},
                     static_cast<size_t>(ctx.BeatBlockSamples()));
}

int PasteClipboard(EditContext& ctx, int32_t clip, int32_t positionTick) {
  if (const int refused = ctx.CheckEditable(clip)) return refused;
  FileHandle clipboard =
      OpenSampleFile(ctx.SamplePath(kClipboardClip), "rb", SampleFileBuilder::kStreamBuffer);
  if (!clipboard) return kOpNoSelection;
  Splice splice;
  splice.at = ctx.Samples(std::max(positionTick, 0));
  splice.insert = clipboard.get();
  splice.insertCount = SamplesInFile(clipboard.get());
  return ApplySplice(ctx, clip, splice, {"Pasting data...", kNotRecommendedMessage}, kSpliceChunkSamples);
}

int ExpandClip(EditContext& ctx, int32_t clip, int64_t dataOffset, int64_t lengthBytes) {
  if (const int refused = ctx.CheckEditable(clip)) return refused;
  Splice splice;
  // Bytes become whole 16-bit samples, so 5 bytes count as 2 samples.
  splice.at = std::max<int64_t>(dataOffset, 0) / 2;
  splice.silence = std::max<int64_t>(lengthBytes, 0) / 2;
  return ApplySplice(ctx, clip, splice, {"Expanding file...", kNotRecommendedMessage}, kSpliceChunkSamples);
}

int InsertSpace(EditContext& ctx, int32_t clip, int32_t startTick, int32_t lengthTicks) {
  if (const int refused = ctx.CheckEditable(clip)) return refused;
  const int64_t length = ctx.Samples(lengthTicks);
  if (length == 0) return kOpSuccess;
  // Capped here because ApplySplice would otherwise fill the stretch up to the start with silence:
  // with 1000 samples in the clip, a start at 1500 becomes 1000.
  const int64_t start = std::min<int64_t>(ctx.Samples(startTick), ClipSampleCount(ctx.Folder(), clip));
  return ExpandClip(ctx, clip, 2 * start, 2 * length);
}
