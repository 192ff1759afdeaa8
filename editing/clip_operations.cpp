#include "editing/clip_operations.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "editing/clip_io.h"
#include "editing/edit_context.h"
#include "editing/edit_progress.h"
#include "editing/edit_refresh.h"
#include "editing/sample_file_builder.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/clip_file.h"
#include "pool/thumbnail_file.h"
#include "project/document.h"

namespace {
// Both operations copy 16 384 samples between polls of the progress display.
constexpr int64_t kCopyBlock = 16384;

std::string NumberedText(const char* format, int32_t number) {
  char text[80];
  snprintf(text, sizeof text, format, static_cast<int>(number));
  return text;
}

struct Copied {
  int result;
  int64_t samples;  // what the new clip holds
};

// Copies `count` samples of `source` from `first` on into the new sample file of `clip`, which appears
// only when the copy is put in place. A cancel keeps the part copied so far when `keepOnCancel`, and
// otherwise leaves no file.
Copied CopyIntoNewClip(EditContext& ctx, FILE* source, int64_t first, int64_t count, int32_t clip,
                       const std::string& title, bool keepOnCancel) {
  SampleFileBuilder out(ctx.SamplePath(clip), static_cast<size_t>(kCopyBlock), nullptr, count);
  bool cancelled = false;
  {
    EditProgress& progress = ctx.Progress();
    ProgressScope shown(progress, title.c_str(), kNotRecommendedMessage);
    for (int64_t done = 0; done < count && out.Status() == kOpSuccess;) {
      const int64_t n = std::min(count - done, kCopyBlock);
      out.AppendFrom(source, first + done, n);
      done += n;
      if (done < count && progress.AbortRequested()) {
        cancelled = true;
        break;
      }
      progress.UpdateProgress(done, count);
    }
  }
  if (cancelled && !keepOnCancel) return {kOpAborted, 0};
  const int result = out.Commit();
  return {result, result == kOpSuccess ? out.SamplesWritten() : 0};
}

uint32_t TicksOf(EditContext& ctx, int64_t samples) {
  return static_cast<uint32_t>(std::max(ctx.Ticks(samples), 0));
}
}  // namespace

NewClipResult ClipFromSelection(EditContext& ctx, int32_t clip, TickRange range) {
  if (const int refused = ctx.CheckEditable(clip)) return {0, refused};
  Document& doc = ctx.Doc();
  FileHandle source = OpenSampleFile(ctx.SamplePath(clip), "rb", SampleFileBuilder::kStreamBuffer);
  if (!source) return {0, kOpOpenError};
  const int64_t count = SamplesInFile(source.get());
  const int64_t s0 = std::min(ctx.Samples(range.start), count);
  const int64_t s1 = std::min(ctx.Samples(range.end), count);
  if (s0 >= s1) return {0, kOpNoSelection};
  const int32_t made = doc.pool.NextFreeNumber();
  if (made == 0) return {0, kOpPoolFull};

  const Copied copied = CopyIntoNewClip(ctx, source.get(), s0, s1 - s0, made,
                                        NumberedText("Creating New Clip %02d", made), true);
  source.reset();
  if (copied.result != kOpSuccess) return {0, copied.result};
  CreateThumbnail(ctx.Folder(), made, doc.pool.Notice());

  // The part starts at the range's offset within the clip, not at the source part's position.
  Arrangement& arrangement = doc.arrangement;
  const int32_t sourcePart = arrangement.FindPartOfClip(clip);
  const int32_t track = sourcePart < 0 ? 0 : arrangement.Part(sourcePart).track;
  if (arrangement.AddPart(track, made, range.start, TicksOf(ctx, copied.samples)) == 0)
    return {0, kOpClipLimit};
  arrangement.UnselectAll();
  arrangement.SelectPartOfClip(made);
  return {made, kOpSuccess};
}

std::string ClipCreatedText(int32_t clip) {
  return NumberedText("The new clip %02d was created successfully", clip);
}

int Divide(EditContext& ctx, int32_t partIndex, int32_t cursorTick) {
  Document& doc = ctx.Doc();
  Arrangement& arrangement = doc.arrangement;
  if (partIndex < 0 || partIndex >= arrangement.PartCount()) return kOpNoSelection;
  const PartRecord part = arrangement.Part(partIndex);  // a copy: adding a part moves the list
  const auto divided = static_cast<int32_t>(part.clip);
  if (const int refused = ctx.CheckEditable(divided)) return refused;
  const int32_t made = doc.pool.NextFreeNumber();
  if (made == 0) return kOpPoolFull;

  FileHandle source = OpenSampleFile(ctx.SamplePath(divided), "rb", SampleFileBuilder::kStreamBuffer);
  if (!source) return kOpOpenError;
  const int64_t count = SamplesInFile(source.get());
  const int64_t offset = std::clamp<int64_t>(int64_t{cursorTick} - part.start, 0, INT32_MAX);
  const int64_t k = std::min(ctx.Samples(static_cast<int32_t>(offset)), count);
  const Copied tail = CopyIntoNewClip(ctx, source.get(), k, count - k, made,
                                      NumberedText("Dividing clip %02d", divided), false);
  source.reset();
  if (tail.result != kOpSuccess) return tail.result;

  // The tail is safe in the new clip; only now is it taken off the old one.
  if (!ResizeFile(ctx.SamplePath(divided), kClipHeaderBytes + 2 * k)) {
    RemoveFile(ctx.SamplePath(made));
    return kOpWriteError;
  }
  // A header that cannot be rewritten is reported but not undone: the tail now lives in the new clip only.
  std::optional<ClipFile> cutFile = ClipFile::Open(ctx.Folder(), divided, "rb+");
  const int cut = cutFile ? cutFile->Close(false) : kOpWriteError;
  RefreshClip(ctx, divided);
  CreateThumbnail(ctx.Folder(), made, doc.pool.Notice());
  if (arrangement.AddPart(part.track, made, cursorTick, TicksOf(ctx, tail.samples)) == 0) return kOpClipLimit;
  return cut;
}

DivideResult DivideSelected(EditContext& ctx, int32_t cursorTick) {
  Arrangement& arrangement = ctx.Doc().arrangement;
  DivideResult divided{kOpSuccess, 0};
  // From the last part back: a new part always lands after the one divided, so the indices still to be
  // visited stay where they are.
  for (int32_t i = arrangement.PartCount() - 1; i >= 0; --i) {
    const PartRecord& part = arrangement.Part(i);
    if (!part.Selected() || part.start >= cursorTick || part.End() <= cursorTick) continue;
    divided.result = Divide(ctx, i, cursorTick);
    if (divided.result != kOpSuccess) break;
    ++divided.divided;
  }
  if (divided.divided > 0) arrangement.SortAndMeasure();
  return divided;
}

std::string DivideReportText(const DivideResult& divided) {
  if (divided.result != kOpSuccess) return OpResultMessage(divided.result);
  return NumberedText("%d selected clip(s) divided!", divided.divided);
}
