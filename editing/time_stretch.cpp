#include "editing/time_stretch.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "editing/clip_io.h"
#include "editing/edit_context.h"
#include "editing/edit_progress.h"
#include "editing/edit_refresh.h"
#include "editing/sample_file_builder.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "pool/clip_file.h"
#include "project/document.h"

namespace {
constexpr size_t kInputBlock = 8192;    // samples read between polls of the progress display
constexpr size_t kOutputBlock = 32768;  // samples taken from the processor at a time: 64 KB of 16-bit
constexpr size_t kCopyChunk = 2048;     // head and tail move 4096 bytes at a time
constexpr float kFullScale = 32768.0f;
// The processor's windows, in milliseconds, as the stretch has always used them.
constexpr int kSequenceMs = 82;
constexpr int kSeekWindowMs = 14;
constexpr int kOverlapMs = 12;

// The processor and its buffers for one run. The processor works on float samples; 16-bit samples are
// converted on the way in and out.
class Stretcher {
 public:
  // False when a buffer cannot be had.
  bool Allocate() {
    input_.reset(new (std::nothrow) int16_t[kInputBlock]);
    floats_.reset(new (std::nothrow) float[kOutputBlock]);
    output_.reset(new (std::nothrow) int16_t[kOutputBlock]);
    processor_.reset(new (std::nothrow) soundtouch::SoundTouch);
    return input_ && floats_ && output_ && processor_;
  }

  void Configure(float tempo) {
    soundtouch::SoundTouch& p = *processor_;
    p.setSampleRate(44100);
    p.setSetting(SETTING_SEQUENCE_MS, kSequenceMs);
    p.setSetting(SETTING_SEEKWINDOW_MS, kSeekWindowMs);
    p.setSetting(SETTING_OVERLAP_MS, kOverlapMs);
    p.setChannels(1);
    p.setTempo(tempo);
    p.setPitchSemiTones(0);
    p.setRateChange(0);
    p.setSetting(SETTING_USE_QUICKSEEK, 1);
    p.setSetting(SETTING_USE_AA_FILTER, 1);
    p.clear();
  }

  int16_t* Input() const { return input_.get(); }

  void Put(size_t count) {
    for (size_t i = 0; i < count; ++i) floats_[i] = input_[i] * (1.0f / kFullScale);
    processor_->putSamples(floats_.get(), static_cast<unsigned>(count));
  }

  // Takes everything the processor has ready into the output file.
  void Drain(SampleFileBuilder& out) {
    for (;;) {
      const unsigned got = processor_->receiveSamples(floats_.get(), kOutputBlock);
      if (got == 0 || out.Status() != kOpSuccess) return;
      // Held to 16 bits and rounded half away from zero.
      for (unsigned i = 0; i < got; ++i) {
        const float v = std::min(std::max(floats_[i] * kFullScale, -32768.0f), 32767.0f);
        output_[i] = static_cast<int16_t>(static_cast<int32_t>(v + std::copysign(0.5f, v)));
      }
      out.AppendSamples(output_.get(), got);
    }
  }

  // Pushes out what the processor still holds, all of it.
  void Finish(SampleFileBuilder& out) {
    processor_->flush();
    Drain(out);
  }

 private:
  std::unique_ptr<int16_t[]> input_;
  std::unique_ptr<float[]> floats_;
  std::unique_ptr<int16_t[]> output_;
  std::unique_ptr<soundtouch::SoundTouch> processor_;
};
}  // namespace

int TimeStretch(EditContext& ctx, int32_t clip, TickRange range, int32_t newLengthTicks) {
  const int64_t lengthTicks = int64_t{range.end} - range.start;
  if (lengthTicks == newLengthTicks) return kOpSuccess;
  if (const int refused = ctx.CheckEditable(clip)) return refused;
  if (lengthTicks <= 0 || newLengthTicks < 1) return kOpNoSelection;

  const std::string path = ctx.SamplePath(clip);
  FileHandle source = OpenSampleFile(path, "rb", SampleFileBuilder::kStreamBuffer);
  if (!source) return kOpOpenError;
  const int64_t count = SamplesInFile(source.get());
  const int64_t s0 = std::min(ctx.Samples(range.start), count);
  const int64_t s1 = std::min(ctx.Samples(range.end), count);
  if (s0 >= s1) return kOpSuccess;
  Stretcher stretcher;
  if (!stretcher.Allocate()) return kOpOutOfMemory;
  stretcher.Configure(static_cast<float>(lengthTicks) / static_cast<float>(newLengthTicks));

  // The new clip is made beside the old one: the clipboard is not touched until the stretch succeeds.
  SampleFileBuilder out(path, kCopyChunk, nullptr, 0);
  out.AppendFrom(source.get(), 0, s0);
  int result = kOpSuccess;
  {
    EditProgress& progress = ctx.Progress();
    ProgressScope shown(progress, "Time Stretching", "processing audio...");
    for (int64_t pos = s0; pos < s1 && out.Status() == kOpSuccess;) {
      const size_t want = static_cast<size_t>(std::min<int64_t>(s1 - pos, kInputBlock));
      const size_t got = ReadSamplesAt(source.get(), pos, stretcher.Input(), want);
      // Within the clip's length, a short read is a failing file, not the end of the range.
      if (got < want) {
        result = kOpReadError;
        break;
      }
      stretcher.Put(got);
      stretcher.Drain(out);
      pos += static_cast<int64_t>(got);
      if (pos < s1 && progress.AbortRequested()) {
        result = kOpAborted;
        break;
      }
      progress.UpdateProgress(pos - s0, s1 - s0);
    }
  }
  if (result != kOpSuccess) return result;
  stretcher.Finish(out);
  out.AppendFrom(source.get(), s1, count - s1);
  source.reset();
  result = out.Commit();
  if (result != kOpSuccess) return result;
  RemoveFile(ctx.SamplePath(kClipboardClip));
  RefreshClip(ctx, clip);
  return kOpSuccess;
}

int TimeStretchSelection(EditContext& ctx, WaveEditorState& state, int32_t newLengthTicks) {
  if (state.clip == 0) return kOpNoSelection;
  const TickRange range = WholeClipRange(state, ctx.Doc().arrangement);
  const int result = TimeStretch(ctx, state.clip, range, newLengthTicks);
  if (result != kOpSuccess) return result;
  state.selectionStart = range.start;
  state.selectionEnd =
      static_cast<int32_t>(std::min<int64_t>(int64_t{range.start} + newLengthTicks, INT32_MAX));
  return kOpSuccess;
}
