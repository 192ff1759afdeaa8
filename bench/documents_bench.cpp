// Projects and bundles: loading and saving a full project (999 parts, 36 insert and 3 aux effects, 10 000
// controller events), and packing and unpacking a bundle of twelve three-minute clips.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/op_result.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "pool/clip_file.h"
#include "pool/pool_names.h"
#include "project/bundle.h"
#include "project/project_file.h"

namespace {

// The loading benchmark compares the document's counts with kParts and kEvents, so whatever
// FillProject builds must keep matching them.
constexpr int32_t kParts = 999;
constexpr int32_t kEvents = 10000;
constexpr int32_t kClips = 12;
// Three minutes at 44 100 Hz is 7 938 000 samples, or 15 876 000 bytes at 16 bits, so the twelve
// clips hold about 190 MB.
constexpr size_t kClipSamples = 44100 * 180;

// A scratch folder (the program folder too) removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX";
    // mkdtemp replaces the X's inside the string itself. On failure path_ stays empty, which is
    // what callers test for.
    if (mkdtemp(pattern.data())) path_ = pattern;
    SetProgramFolder(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Created on the first call. BundleSource calls this while it is being built, so it is destroyed
// first and its document is gone before the folder is removed.
const std::string& Scratch() {
  static const ScratchFolder folder;
  return folder.Path();
}

// A song with the most a project holds in every list.
void FillProject(Document& doc) {
  doc.pool.ChangeFolder(JoinPath(Scratch(), "Pool"), true);
  std::vector<PartRecord> parts;
  // Clips cycle through 1 to 12. Parts on one track start 12 * 480 = 5760 ticks apart and last
  // 1920, so they don't overlap.
  for (int32_t i = 0; i < kParts; ++i)
    parts.push_back({static_cast<uint16_t>(i % 12), 0, static_cast<uint32_t>(i % kClips + 1), i * 480, 1920});
  doc.arrangement.ReplaceParts(std::move(parts));
  // The 36 slots run through types 1 to 12 three times: track 3, insert 2 gives 11 % 12 + 1 = 12,
  // and track 4 starts again at 1.
  for (int32_t track = 0; track < 12; ++track)
    for (int32_t insert = 0; insert < 3; ++insert)
      doc.effects.ReplaceEffect(TrackInsertSlot{track, insert}, (track * 3 + insert) % 12 + 1);
  for (int32_t bus = 0; bus < 3; ++bus) doc.effects.ReplaceEffect(BusSlot{bus}, bus + 1);
  std::vector<ControllerEvent> events;
  // Each event has a tick of its own, in rising order up to 599 940, so no two share a place.
  for (int32_t i = 0; i < kEvents; ++i)
    events.push_back({static_cast<uint8_t>(1 + i % 11), static_cast<uint8_t>(i % 12),
                      static_cast<uint8_t>(i % 65), 0, i * 60});
  doc.arrangement.Controllers().Replace(std::move(events));
}

// The project is written once, on the first call. A failed save is remembered as an empty path and
// not tried again.
const std::string& ProjectPath() {
  static const std::string path = [] {
    Document doc;
    FillProject(doc);
    const std::string file = JoinPath(Scratch(), "full.vtproj");
    return SaveProject(doc, file) == kOpSuccess ? file : std::string();
  }();
  return path;
}

void SaveFullProject(benchmark::State& state) {
  if (Scratch().empty()) return state.SkipWithError("no scratch folder");
  Document doc;
  FillProject(doc);
  const std::string file = JoinPath(Scratch(), "saved.vtproj");
  for (auto _ : state)
    if (SaveProject(doc, file) != kOpSuccess) return state.SkipWithError("save failed");
}
BENCHMARK(SaveFullProject)->Unit(benchmark::kMillisecond);

void LoadFullProject(benchmark::State& state) {
  // This first call writes the project before timing starts; calls inside the loop only return the
  // stored path.
  if (ProjectPath().empty()) return state.SkipWithError("cannot write the project");
  Document doc;
  DocumentPrompts prompts;
  for (auto _ : state)
    if (LoadProject(doc, ProjectPath(), {.checkMissingClips = false}, prompts) != kOpSuccess)
      return state.SkipWithError("load failed");
  if (doc.arrangement.PartCount() != kParts || doc.arrangement.Controllers().Count() != kEvents)
    state.SkipWithError("the project did not load whole");
}
BENCHMARK(LoadFullProject)->Unit(benchmark::kMillisecond);

// Twelve clips of music-like noise (which LZSS cannot shrink) in the pool of a project that uses them.
struct BundleSource {
  BundleSource() {
    FillProject(doc);
    // The fixed seed gives the same clips on every run, while the generator carries on from clip
    // to clip so their noise differs.
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0.0, 2000.0);
    std::vector<int16_t> samples(kClipSamples);
    for (int32_t clip = 1; clip <= kClips; ++clip) {
      for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(std::clamp(
            8000.0 * std::sin(static_cast<double>(i) * 0.01 * clip) + noise(random), -32768.0, 32767.0));
      FileHandle file =
          OpenSampleFile(PoolFilePath(doc.pool.Folder(), PoolFileKind::kSamples, clip), "wb", 1 << 20);
      if (!file || WriteClipSamples(file.get(), samples.data(), samples.size()) != samples.size() ||
          FinishSampleFile(std::move(file)) != 0)
        return;
      bytes += static_cast<int64_t>(kClipHeaderBytes + 2 * kClipSamples);
    }
    // Saving here gives UnpackBundle a bundle to read even when PackBundle is not run.
    ready = SaveBundle(doc, path, prompts) == kOpSuccess;
  }

  Document doc;
  DocumentPrompts prompts;
  std::string path = JoinPath(Scratch(), "clips.vtbundle");
  int64_t bytes = 0;
  bool ready = false;
};

BundleSource& Source() {
  static BundleSource source;
  return source;
}

void PackBundle(benchmark::State& state) {
  BundleSource& source = Source();
  if (!source.ready) return state.SkipWithError("cannot make the clips");
  for (auto _ : state)
    if (SaveBundle(source.doc, source.path, source.prompts) != kOpSuccess)
      return state.SkipWithError("save failed");
  // Throughput counts the clip files' bytes, not the size of the bundle.
  state.SetBytesProcessed(state.iterations() * source.bytes);
}
BENCHMARK(PackBundle)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void UnpackBundle(benchmark::State& state) {
  BundleSource& source = Source();
  if (!source.ready) return state.SkipWithError("cannot make the clips");
  // The folder chooser's answer: a pool of its own.
  struct Unpacked : DocumentPrompts {
    // A folder other than the source's "Pool", and the same one on every iteration.
    std::optional<std::string> ChooseFolder(const char*, const std::string&) override {
      return JoinPath(Scratch(), "Unpacked");
    }
  } prompts;
  Document doc;
  for (auto _ : state)
    if (LoadBundle(doc, source.path, prompts) != kOpSuccess) return state.SkipWithError("load failed");
  state.SetBytesProcessed(state.iterations() * source.bytes);
}
BENCHMARK(UnpackBundle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
