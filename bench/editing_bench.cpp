// Edit operations on a 10-minute mono clip (26 460 000 samples, 52.9 MB) held in the page cache: gain,
// normalize, reverse, DC offset removal, and cut and paste of half the clip. Each reports the clip's size
// per second of the operation (wall time: the writes are synced) as bytes processed, without a progress
// display (argument 0) and with the program's progress dialog drawn at every block on a 240 x 320 screen
// in memory (argument 1).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_progress.h"
#include "editing/clipboard_ops.h"
#include "editing/edit_context.h"
#include "editing/edit_progress.h"
#include "editing/level_ops.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "platform/headless_display.h"
#include "platform/program_folder.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "project/document.h"
#include "ui/font.h"
#include "ui/lookup_tables.h"

namespace {

constexpr int32_t kClip = 1;
constexpr int64_t kClipSamples = 44100LL * 600;
constexpr int64_t kClipBytes = 2 * kClipSamples;

// A scratch pool (the program folder too) with the clip and a master copy of it, removed at exit.
class EditBench {
 public:
  EditBench() {
    std::string pattern = std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX";
    if (mkdtemp(pattern.data())) folder_ = pattern;
    SetProgramFolder(folder_);
    BuildLookupTables();
    LoadFonts();
    doc_ = std::make_unique<Document>();
    doc_->pool.ChangeFolder(folder_, false);
    ctx_ = std::make_unique<EditContext>(*doc_, progress_);
    dialog_.SetTarget(&display_, &window_);
    dialogCtx_ = std::make_unique<EditContext>(*doc_, dialog_);
    master_ = folder_ + "/master.wav";
    WriteMaster();
    Restore();
  }
  ~EditBench() {
    ctx_.reset();
    dialogCtx_.reset();
    doc_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  EditContext& Context(const benchmark::State& state) { return state.range(0) != 0 ? *dialogCtx_ : *ctx_; }
  // The clip as it was made: music-like content a little off centre, so every operation has work to do.
  void Restore() {
    RemoveFile(ClipPath());
    CopyFileNoOverwrite(master_, ClipPath());
  }
  // The whole clip in ticks at 120 bpm (1 tick = 45.9375 samples).
  TickRange Whole() const { return {0, doc_->song.SamplesToTicks(kClipSamples)}; }
  TickRange FirstHalf() const { return {0, doc_->song.SamplesToTicks(kClipSamples / 2)}; }
  int32_t Middle() const { return FirstHalf().end; }

 private:
  std::string ClipPath() const { return PoolFilePath(folder_, PoolFileKind::kSamples, kClip); }
  void WriteMaster() {
    FileHandle file = OpenSampleFile(master_, "wb", 1 << 20);
    std::vector<int16_t> block(44100);
    for (int64_t at = 0; at < kClipSamples; at += static_cast<int64_t>(block.size())) {
      for (size_t i = 0; i < block.size(); ++i) {
        const double t = static_cast<double>(at + static_cast<int64_t>(i)) / 44100.0;
        block[i] = static_cast<int16_t>(300 + 9000 * std::sin(2 * M_PI * 220 * t) +
                                        4000 * std::sin(2 * M_PI * 3 * t));
      }
      WriteClipSamples(file.get(), block.data(), block.size());
    }
    FinishSampleFile(std::move(file));
  }

  std::string folder_;
  std::string master_;
  std::unique_ptr<Document> doc_;
  EditProgress progress_;
  std::unique_ptr<EditContext> ctx_;
  HeadlessWindowSystem system_;
  Window window_{system_, SystemTime()};
  HeadlessDisplay display_{240, 320, SystemTime()};
  ScreenProgress dialog_;
  std::unique_ptr<EditContext> dialogCtx_;
};

EditBench& Bench() {
  static EditBench bench;
  return bench;
}

void Check(benchmark::State& state, int result) {
  if (result != kOpSuccess) state.SkipWithError(OpResultMessage(result));
}

void BM_Gain(benchmark::State& state) {
  EditBench& bench = Bench();
  for (auto _ : state) Check(state, ApplyGain(bench.Context(state), kClip, bench.Whole(), 90));
  state.SetBytesProcessed(state.iterations() * kClipBytes);
}
BENCHMARK(BM_Gain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Normalize(benchmark::State& state) {
  EditBench& bench = Bench();
  for (auto _ : state) Check(state, Normalize(bench.Context(state), kClip, bench.Whole(), 90.0f));
  state.SetBytesProcessed(state.iterations() * kClipBytes);
}
BENCHMARK(BM_Normalize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Reverse(benchmark::State& state) {
  EditBench& bench = Bench();
  for (auto _ : state) Check(state, Reverse(bench.Context(state), kClip, bench.Whole()));
  state.SetBytesProcessed(state.iterations() * kClipBytes);
}
BENCHMARK(BM_Reverse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RemoveDcOffset(benchmark::State& state) {
  EditBench& bench = Bench();
  for (auto _ : state) {
    state.PauseTiming();
    bench.Restore();  // the offset is gone after one run
    state.ResumeTiming();
    Check(state, RemoveDcOffset(bench.Context(state), kClip, bench.Whole()));
  }
  state.SetBytesProcessed(state.iterations() * kClipBytes);
}
BENCHMARK(BM_RemoveDcOffset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CutHalf(benchmark::State& state) {
  EditBench& bench = Bench();
  bench.Restore();
  for (auto _ : state) {
    Check(state, RemoveRange(bench.Context(state), kClip, bench.FirstHalf()));
    state.PauseTiming();
    Check(state, PasteClipboard(bench.Context(state), kClip, 0));
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * kClipBytes);
}
BENCHMARK(BM_CutHalf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PasteHalf(benchmark::State& state) {
  EditBench& bench = Bench();
  bench.Restore();
  Check(state, CopyRange(bench.Context(state), kClip, bench.FirstHalf()));
  for (auto _ : state) {
    Check(state, PasteClipboard(bench.Context(state), kClip, bench.Middle()));
    state.PauseTiming();
    bench.Restore();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * kClipBytes);
}
BENCHMARK(BM_PasteHalf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
