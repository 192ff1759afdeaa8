// Waveform previews of a 10-minute clip: making its thumbnail file, resampling it into the preview cache at
// the widest and narrowest zoom, and drawing a screenful of its parts.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "pool/thumbnail_cache.h"
#include "pool/thumbnail_file.h"
#include "project/song_position.h"

namespace {

// Measures three stages of a waveform preview on one shared synthetic clip: creating the thumbnail
// file, loading it into the cache and drawing from the cache. The clip is written on the first
// call of Folder(), and an empty path tells each benchmark to skip. The two later stages create
// the thumbnail themselves before their timed loops, so neither depends on CreateClipThumbnail
// having run.
constexpr int32_t kClip = 1;
constexpr size_t kClipSamples = 44100 * 600;
constexpr int32_t kWidth = 800, kHeight = 450, kParts = 12;

// A pool folder holding the clip, made once and removed at exit.
class ClipFolder {
 public:
  ClipFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer; path_ takes
    // the name only once the folder exists.
    std::string pattern = std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    std::vector<int16_t> samples(kClipSamples);
    for (size_t i = 0; i < samples.size(); ++i) {
      // The envelope stays between 0 and 1, so the peak of 30000 fits in 16 bits. It swells about
      // every 314,000 samples, roughly seven seconds, over a tone of about 126 samples a cycle.
      const double envelope = 0.5 + 0.5 * std::sin(static_cast<double>(i) * 0.00002);
      samples[i] = static_cast<int16_t>(30000.0 * envelope * std::sin(static_cast<double>(i) * 0.05));
    }
    FileHandle file = OpenSampleFile(PoolFilePath(path_, PoolFileKind::kSamples, kClip), "wb", 1 << 20);
    // The order matters: a file that did not open is never written to, and only a complete write
    // goes on to be finished. A failure at any step clears the path.
    if (!file || WriteClipSamples(file.get(), samples.data(), samples.size()) != samples.size() ||
        FinishSampleFile(std::move(file)) != 0) {
      path_.clear();
    }
  }
  ~ClipFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& Folder() {
  // Built on the first call, which each benchmark makes before its timed loop, so writing the clip
  // is not measured.
  static const ClipFolder folder;
  return folder.path();
}

void CreateClipThumbnail(benchmark::State& state) {
  if (Folder().empty()) return state.SkipWithError("cannot write the clip");
  WaitNotice notice;
  for (auto _ : state) {
    if (!CreateThumbnail(Folder(), kClip, notice)) return state.SkipWithError("thumbnail failed");
  }
  // Each iteration accounts for 26,460,000 samples of two bytes, 52.92 MB; kIsRate turns the total
  // into MB per second.
  const double bytes = static_cast<double>(state.iterations()) * kClipSamples * sizeof(int16_t);
  state.counters["MB"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(CreateClipThumbnail)->Unit(benchmark::kMillisecond);

void LoadIntoCache(benchmark::State& state) {
  WaitNotice notice;
  if (Folder().empty() || !CreateThumbnail(Folder(), kClip, notice))
    return state.SkipWithError("no thumbnail");
  SongPosition song;
  song.SetBeatSize(static_cast<int32_t>(state.range(0)));
  ThumbnailCache cache;
  for (auto _ : state) {
    if (!cache.Load(Folder(), song, kClip)) return state.SkipWithError("load failed");
  }
  // Runs only after the loads have succeeded, which the unchecked dereference relies on.
  state.counters["columns"] = cache.Find(kClip)->ColumnCount();
}
BENCHMARK(LoadIntoCache)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void DrawVisibleParts(benchmark::State& state) {
  WaitNotice notice;
  if (Folder().empty() || !CreateThumbnail(Folder(), kClip, notice))
    return state.SkipWithError("no thumbnail");
  SongPosition song;
  ThumbnailCache cache;
  SurfacePtr surface = CreateMemorySurface(kWidth, kHeight);
  // Integer division gives 37 pixels a row, so twelve rows fill 444 of the 450. Row 1 starts at 37
  // and its view spans 41 to 70.
  constexpr int32_t kRow = kHeight / kParts;
  for (auto _ : state) {
    for (int32_t i = 0; i < kParts; ++i) {
      const int32_t top = i * kRow;
      const ThumbnailView view{{0, top + 4, kWidth, top + kRow - 4},
                               i * 1000,
                               top + kRow / 2,
                               (kRow - 10) / 2,
                               200,
                               400,
                               0xFFFF,
                               0xFFE0};
      cache.Draw(*surface, Folder(), song, kClip, view);
    }
    benchmark::DoNotOptimize(surface->pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DrawVisibleParts)->Unit(benchmark::kMicrosecond);

}  // namespace
